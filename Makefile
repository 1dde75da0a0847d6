# Entry points for people: `make test` builds and runs every test from a fresh clone.
# scripts/install-deps only touches the system when a package is missing, so it runs first every time.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test test-asan lint bench bench-micro deps clean run release package package-test \
	package-windows windows test-windows web web-serve

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The viewer on the demo content (samples/): the robot, textured, walking; jump is in the list.
run: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target spindrel
	scripts/run-demo

test: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# clang-tidy over the sources of the default build (.clang-tidy); any finding fails.
lint: deps
	scripts/lint

# Ours beside the peer tools (installs them first), in a Release build of its own: prints one
# table and keeps it in build/bench/compare-table.txt. See bench/README.md.
bench: deps
	BENCH_JOBS=$(JOBS) bench/compare

# The Google Benchmark programs of each area, in the same Release build; prints their tables.
bench-micro: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSPINDREL_BUILD_BENCH=ON \
		-DSPINDREL_BUILD_TESTS=OFF -DSPINDREL_BUILD_FUZZ=OFF -DSPINDREL_WERROR=OFF
	cmake --build build/bench --target run_benchmarks -j $(JOBS)

# A Release build with default options, the way people build from source
# (cmake -B b -DCMAKE_BUILD_TYPE=Release); the packages are made from it.
RELEASE_DIR ?= build/release

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# build/release/spindrel_<version>_<arch>.deb and spindrel-<version>-Linux-<cpu>.tar.gz.
package: release
	cd $(RELEASE_DIR) && cpack

# spindrel-tool.exe of the Windows cross build, zipped with the README and the licences.
package-windows: windows
	cmake --build --preset windows --target spindrel-tool-zip

# Unpacks the .deb into a temporary root and runs the programs from there (packaging/test-package).
package-test: package
	packaging/test-package $(RELEASE_DIR)

# The browser edition: the core in WebAssembly and the page, a static folder in build/web.
web: deps
	JOBS=$(JOBS) web/build-web

# Serves build/web on 127.0.0.1:8000 only (the first line printed is the demo's deep link).
web-serve: web
	web/serve

# The core, spindrel-tool and their tests cross-built for 64-bit Windows (build/windows; the
# viewer needs Qt for Windows, which Debian lacks). MinGW-w64 and Wine are installed only here.
windows:
	@scripts/install-deps --windows
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

# Those tests under Wine.
test-windows: windows
	JOBS=$(JOBS) scripts/test-windows

clean:
	rm -rf build
