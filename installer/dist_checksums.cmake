# Writes SHA256SUMS for a release: one line per shipped file, "<sha-256>  <name>", sorted by
# name, as sha256sum writes them, so that `sha256sum -c SHA256SUMS` in the folder checks it.
#   cmake -DDIR=folder -DOUTPUT=file -DFILES="a.dll;b.exe" -P dist_checksums.cmake
cmake_minimum_required(VERSION 3.20)
set(names ${FILES})
list(SORT names)
set(lines "")
foreach(name IN LISTS names)
  file(SHA256 ${DIR}/${name} hash)
  string(APPEND lines "${hash}  ${name}\n")
endforeach()
file(WRITE ${OUTPUT}.new "${lines}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
