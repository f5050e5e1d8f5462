// Helpers for the XML and preferences tests: a scratch folder, whole files, tree dumps.
#ifndef PW_XML_TESTS_XML_TEST_SUPPORT_H
#define PW_XML_TESTS_XML_TEST_SUPPORT_H

#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <random>
#include <string>

#include "vx_lw_xml_obj.h"

namespace xmltest {

// A folder of its own under the temporary folder, removed with the object.
class ScratchDir {
 public:
  // Tries up to 100 random names. create_directory returns true only when it made the folder
  // itself, so a name already in use is passed over. If no try succeeds dir_ stays empty, which
  // ok() reports.
  explicit ScratchDir(const char* tag) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::random_device random;
    for (int i = 0; i < 100 && dir_.empty(); ++i) {
      std::filesystem::path candidate = base / (std::string(tag) + "-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate, ec)) dir_ = candidate.string();
    }
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // Not copyable, since the first copy destroyed would remove the folder under the other.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool ok() const { return !dir_.empty(); }
  // Needs ok(): without a folder the path would start at the root of the file system.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// Reads in binary, so line ends arrive unchanged. When the file cannot be opened, content is left
// as it was.
inline bool ReadFile(const std::string& path, std::string* content) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  content->clear();
  char block[4096];
  size_t n;
  while ((n = fread(block, 1, sizeof block, f)) > 0) content->append(block, n);
  fclose(f);
  return true;
}

inline std::string ReadFile(const std::string& path) {
  std::string content;
  return ReadFile(path, &content) ? content : std::string("<missing>");
}

inline bool WriteFile(const std::string& path, const std::string& content) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(content.data(), 1, content.size(), f) == content.size();
  // The file is closed first, so that it is closed even after a short write and an error while
  // flushing counts as failure.
  return fclose(f) == 0 && ok;
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

inline std::string ValueText(const VxLwXMLObj* o) {
  // Stops at the first zero byte, so raw data after one is not shown.
  return o->Value() ? std::string(static_cast<const char*>(o->Value()), o->ValueTextLength())
                    : std::string();
}

// A compact, unambiguous picture of a subtree: name (# when empty), attributes in [] with
// their own quotes, a non-empty value in {}, children in (); comments as <!--text-->.
inline std::string Dump(const VxLwXMLNode* node) {
  if (node->Type() == kVxTypeComment) return "<!--" + ValueText(node) + "-->";
  std::string out = *node->Name() ? node->Name() : "#";
  // Anything that is not a comment is taken to be an element, so a plain VxLwXMLNode must not be
  // dumped.
  const auto* element = static_cast<const VxLwXMLElement*>(node);
  if (element->Attributes()) {
    out += "[";
    for (const VxLwXMLAttributeList::Cell* c = element->Attributes()->head; c; c = c->next) {
      if (c != element->Attributes()->head) out += " ";
      out += std::string(c->item->Name()) + "=" + c->item->Quote() + ValueText(c->item) +
             c->item->Quote();
    }
    out += "]";
  }
  // No value and an empty value look the same in the picture.
  std::string value = ValueText(node);
  if (!value.empty()) out += "{" + value + "}";
  if (node->FirstChild()) {
    out += "(";
    for (const VxLwXMLNode* c = node->FirstChild(); c; c = c->NextSibling()) {
      if (c != node->FirstChild()) out += ",";
      out += Dump(c);
    }
    out += ")";
  }
  return out;
}

// The top-level nodes of a document's root, separated by commas.
inline std::string DumpChildren(const VxLwXMLNode* root) {
  if (!root) return "<none>";
  std::string out;
  for (const VxLwXMLNode* c = root->FirstChild(); c; c = c->NextSibling()) {
    // Works as a test for the first node because Dump never returns an empty text: a nameless
    // element gives "#".
    if (!out.empty()) out += ",";
    out += Dump(c);
  }
  return out;
}

}  // namespace xmltest

#endif
