# Entry points for people: `make test` builds and runs every test from a fresh clone.
# scripts/install-deps only touches the system when a package is missing, so it runs first every time.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build test test-asan deps clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

clean:
	rm -rf build
