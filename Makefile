# Quirsel: every set-up step starts here. `make run` and `make test` install
# the missing Debian packages first.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
BENCH_BUILD ?= build-bench
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The browser engines of make web-test: chromium, firefox, webkit or a comma
# list of them (`make web-test ENGINE=webkit`); all three unless given.
ENGINE      ?=
# The project's own builds treat warnings as errors; a plain cmake does not.
WERROR      := -DQUIRSEL_WERROR=ON

export QT_QPA_PLATFORM ?= offscreen

# The Debian architecture to build for, given on make's command line
# (`make package ARCH=arm64`): another one than this machine's is cross-built
# in a Debian 12 root and tested under qemu (scripts/debian/cross.sh,
# docs/arm.md). Not taken from the environment, where ARCH often means
# something else.
HOST_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
ARCH      := $(HOST_ARCH)

.PHONY: all deps build run test test-plain test-sanitize test-reproducible bench fuzz screenshots icon package \
        test-debian12 test-debian13 windows windows-test windows-screenshots clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The program needs a real display: QT_QPA_PLATFORM is left to the desktop.
run: build
	env -u QT_QPA_PLATFORM ./$(BUILD)/quirsel

ifeq ($(ARCH),$(HOST_ARCH))
test: test-plain test-sanitize test-reproducible
else
# The whole suite under emulation, and every window drawn there against
# this machine's pictures.
test: screenshots
	JOBS=$(JOBS) scripts/debian/cross.sh $(ARCH) test $(BUILD)/screenshots
endif

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUIRSEL_SANITIZE=ON $(WERROR) $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Two clean clones in two folders, each built with `make package`: one .deb.
test-reproducible: deps
	JOBS=$(JOBS) scripts/debian/check-reproducible.sh $(filter-out $(HOST_ARCH),$(ARCH))

# An optimised build of its own; prints one table of ratios against twins
# that show the same pixels with plain Qt, in wall clock and in instructions.
# The virtual X server lets the start-up rows also run under xcb.
bench:
	@scripts/install-deps.sh --bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DQUIRSEL_BENCH=ON $(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quirsel_bench
	scripts/checks/run-bench.sh ./$(BENCH_BUILD)/bench/quirsel_bench

# Every window as PNG, at scale 1 and 2, rendered headless on a screen as
# large as a desktop's, so that message boxes lay out as they do there.
SHOT_PLATFORM = offscreen:configfile=tools/screenshot-screen.json
screenshots: build
	rm -rf $(BUILD)/screenshots
	QT_QPA_PLATFORM=$(SHOT_PLATFORM) ./$(BUILD)/quirsel-screenshots $(BUILD)/screenshots
	QT_QPA_PLATFORM=$(SHOT_PLATFORM) QT_SCALE_FACTOR=2 ./$(BUILD)/quirsel-screenshots $(BUILD)/screenshots

# The program's icon as SVG, from the same drawing as the one in the program.
icon: build
	mkdir -p data/icons
	./$(BUILD)/quirsel-icon-svg > data/icons/quirsel.svg

# A Debian package of the program, in build/.
# The umask is fixed: the package's own members take their modes from it.
ifeq ($(ARCH),$(HOST_ARCH))
package: build
	cd $(BUILD) && umask 022 && cpack -G DEB
	@ls $(BUILD)/quirsel_*.deb
else
# build-$(ARCH)/quirsel_<version>_$(ARCH).deb
package:
	JOBS=$(JOBS) scripts/debian/cross.sh $(ARCH) package
endif

# Each fuzz target for FUZZ_SECONDS (libFuzzer, built with clang).
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRSEL_LIBFUZZER=ON $(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/checks/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The whole suite, the package and its installation in a fresh root of
# Debian 12 or 13, from the current commit (needs root; see the script).
# With ARCH, the package built for it, installed in a root of that architecture.
test-debian12:
	JOBS=$(JOBS) scripts/debian/test-in-debian.sh bookworm $(filter-out $(HOST_ARCH),$(ARCH))

test-debian13:
	JOBS=$(JOBS) scripts/debian/test-in-debian.sh trixie $(filter-out $(HOST_ARCH),$(ARCH))

# Windows, cross-built here: quirsel.exe, the portable zip and the installer
# in $(WIN_BUILD)/; its tests and screenshots run under Wine. The static Qt
# for Windows is built once into ~/.cache/quirsel (QUIRSEL_QT_WIN64 overrides).
WIN_BUILD ?= build-windows
windows: build
	scripts/windows/build.sh $(BUILD) $(WIN_BUILD) $(JOBS)

windows-test: windows
	scripts/windows/test.sh $(WIN_BUILD) $(JOBS) $(BUILD)

windows-screenshots: windows
	scripts/windows/screenshots.sh $(WIN_BUILD)

# The Windows upgrade under Wine: this build's setup and zip, then those of a
# newer copy of the last commit (its version raised, built in $(WIN_NEWER)/)
# over them (scripts/windows/upgrade-test.sh). windows-reproducible builds the
# last commit twice and compares the zips and the setups byte for byte.
.PHONY: windows-upgrade-test windows-reproducible clean-windows-upgrade
WIN_NEWER ?= $(WIN_BUILD)-newer
windows-upgrade-test: windows
	scripts/windows/upgrade-test.sh $(BUILD) $(WIN_BUILD) $(WIN_NEWER) $(JOBS)

windows-reproducible: build
	scripts/windows/check-reproducible.sh $(BUILD) $(JOBS)

# The Windows build signed with a throwaway authority's certificate, into
# $(WIN_BUILD)-signed/: each signed file verifies, one changed byte does not,
# and the signed files pass the suite and the installer checks under Wine
# (scripts/windows/sign-test.sh). Run before a release.
.PHONY: windows-sign-test
windows-sign-test: build
	scripts/windows/sign-test.sh $(BUILD) $(WIN_BUILD)-signed $(JOBS)

clean: clean-windows-upgrade
clean-windows-upgrade:
	rm -rf $(WIN_NEWER)

# The core for the browser with Debian 13's emscripten, into build-web/: the
# module in build-web/site/, and the core's suites, the corpus replays and
# the module's test, which web-test runs under Node. On Debian 12 in a
# cached Debian 13 root (needs root; see the script).
.PHONY: web web-test web-serve clean-web
# Then the site around it (scripts/web/site.sh), with the host build's tools.
web: build
	JOBS=$(JOBS) scripts/web/build.sh
	BUILD=$(BUILD) scripts/web/site.sh

web-test: build
	JOBS=$(JOBS) scripts/web/build.sh --test
	BUILD=$(BUILD) scripts/web/site.sh
	JOBS=$(JOBS) ENGINE=$(ENGINE) scripts/web/browser.sh test

# Benchmark rows of the site against its twin page in Debian's headless Chromium.
.PHONY: web-bench
web-bench: web
	scripts/web/browser.sh bench

# The site on 127.0.0.1 for a look (WEB_PORT, 8018 unless told).
web-serve: web
	command -v node >/dev/null || scripts/install-deps.sh nodejs
	node tests/web/lib.mjs build-web/site $(or $(WEB_PORT),8018)

# A release of the current commit (docs/releasing.md): into dist/, the three
# Debian packages, the Windows zip and installer, the site as a folder and
# a tarball, the release notes and the signed SHA256SUMS, and the signed APT
# repository in dist/apt/. The release key comes from the environment
# (QUIRSEL_RELEASE_KEY or QUIRSEL_RELEASE_GNUPGHOME), QUIRSEL_APT_URL names
# the repository's address. test-apt-debian12/13: installing from that
# repository in a fresh root, refusing what was changed after signing, and
# upgrading to a newer version (with ARCH, in a root of that architecture).
.PHONY: release test-apt-debian12 test-apt-debian13
# CODESIGN=required: refuse a release without a code-signing certificate
# (QUIRSEL_CODESIGN_*, docs/releasing.md) instead of writing unsigned files.
CODESIGN ?=
release:
	JOBS=$(JOBS) CODESIGN=$(CODESIGN) scripts/release/release.sh dist

test-apt-debian12:
	JOBS=$(JOBS) scripts/release/test-upgrade.sh bookworm $(filter-out $(HOST_ARCH),$(ARCH))

test-apt-debian13:
	JOBS=$(JOBS) scripts/release/test-upgrade.sh trixie $(filter-out $(HOST_ARCH),$(ARCH))

clean: clean-web
clean-web:
	rm -rf build-web

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WIN_BUILD)-signed build-arm64 build-armhf build-release
