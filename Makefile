# Pairwell Ex: the two commands a newcomer needs, `make test` and `make demo`.
BUILD   ?= build
NATIVE  ?= $(BUILD)/native
JOBS    ?= $(shell nproc)
WERROR  ?= $(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 60
# Signing a release (make dist): a PKCS#12 certificate, the file that holds its password, and
# optionally an RFC 3161 time-stamp server; the signed release goes to SIGNED_DIST.
SIGN_PKCS12 ?=
SIGN_PASSWORD_FILE ?=
SIGN_TIMESTAMP ?=
SIGNED_DIST ?= $(BUILD)/dist-signed
# Every build of a commit carries that commit's time, not the clock's: the PE headers, the
# help file and the installer, so that two builds of one commit are the same byte for byte.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif
# The build shows what it compiles and links, without make's "Entering directory" lines
# (also in cmake's makes) and without a line for every target that was up to date.
MAKEFLAGS += --no-print-directory
SHELL := bash
.SHELLFLAGS := -o pipefail -c
QUIET_BUILD = | { grep -v '^\[ *[0-9]*%\] Built target' || true; }
# The toolchain is read at the first configure only; naming it again draws an "unused" warning.
TOOLCHAIN = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake)

.PHONY: all deps configure build dist reproducible native test test-cross test-native fuzz demo \
  bench clean screenshots

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DPW_WERROR=$(WERROR) \
	  -DPW_SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) $(QUIET_BUILD)

# Only what ships is built; SHA256SUMS lists every shipped file (`sha256sum -c SHA256SUMS`).
dist: configure
	@cmake --build $(BUILD) -j $(JOBS) --target dist $(QUIET_BUILD)
ifneq ($(SIGN_PKCS12)$(SIGN_PASSWORD_FILE),)
	@installer/sign-dist.sh '$(BUILD)' '$(SIGNED_DIST)' '$(SIGN_PKCS12)' '$(SIGN_PASSWORD_FILE)' \
	  '$(SIGN_TIMESTAMP)'
	@ls $(SIGNED_DIST)
else
	@echo "$(BUILD)/dist: unsigned (no certificate: SIGN_PKCS12=FILE SIGN_PASSWORD_FILE=FILE sign it)"
	@ls $(BUILD)/dist
endif

# Two `make dist` of HEAD in fresh clones, in folders of other names and with clocks a year
# apart, compared byte for byte (two whole builds: not part of `make test`).
reproducible: deps
	@JOBS=$(JOBS) scripts/check-reproducible.sh HEAD

native: deps
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON -DPW_WERROR=$(WERROR) \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS) >/dev/null

test-cross: build
	@scripts/wine-template.sh $(BUILD)/wine win32 win64
	@cd $(BUILD) && PW_WINE_ROOT=$(CURDIR)/$(BUILD)/wine ctest -j $(JOBS) --output-on-failure

test-native: native
	@cd $(NATIVE) && ctest -j $(JOBS) --output-on-failure

fuzz: native
	@scripts/run-fuzz.sh $(NATIVE) $(FUZZ_SECONDS)

test: test-native fuzz test-cross

demo: build
	@scripts/demo.sh $(BUILD)

# The pictures the README and the help show: taken by the screenshot tests on Xvfb in the
# 64-bit Windows that users run, copied into docs/screenshots/ (where they are committed; the
# next build puts them in the help).
screenshots: build
	@scripts/wine-template.sh $(BUILD)/wine win64
	@cd $(BUILD) && PW_WINE_ROOT=$(CURDIR)/$(BUILD)/wine ctest -R '_screenshot_test\.win64$$' \
	  --output-on-failure
	@cmake --build $(BUILD) --target help-screenshots

bench: build native
	@scripts/bench.sh $(BUILD) $(NATIVE)

clean:
	rm -rf $(BUILD)
