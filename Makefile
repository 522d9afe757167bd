# The two entry points of the project. Each installs what is missing, configures and builds.
#   make demo   the main job: the command-line host loads the module and runs its families
#   make test   every test, then every test again under AddressSanitizer + UndefinedBehaviorSanitizer
.PHONY: demo test deps build build-asan test-default test-asan clean

JOBS ?= $(shell nproc)

deps:
	./tools/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

demo: build
	./build/default/bin/oxa-family-host demo --out build/demo-output

test-default: build
	ctest --preset default

test-asan: build-asan
	ctest --preset asan

test: test-default test-asan

clean:
	rm -rf build
