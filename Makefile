# The two entry points of the project. Each installs what is missing, configures and builds.
#   make demo   the main job: the command-line host loads the module and runs its families
#   make test   every test, then every test again under AddressSanitizer + UndefinedBehaviorSanitizer,
#               then the fuzz targets for a bounded time
.PHONY: demo test deps build build-asan test-default test-asan fuzz clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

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

# The fuzzer adds what it finds to its corpus folder, so it runs on a copy of the committed seeds;
# a finding stops the run and is kept under build/fuzz/findings/.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	rm -rf build/fuzz/corpus-railing && mkdir -p build/fuzz/corpus-railing build/fuzz/findings
	cp fuzz/corpus/railing/* build/fuzz/corpus-railing/
	./build/fuzz/bin/fuzz_railing_type -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		-dict=fuzz/railing.dict -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus-railing

test: test-default test-asan fuzz

clean:
	rm -rf build
