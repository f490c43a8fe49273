# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrappers over CMake. Each target installs the parts of scripts/packages.txt it needs
# first: `make run` the run part, `make test` and the other test runs the run and test parts,
# `make package` the run and package parts.
# CMAKE_ARGS goes to every configure step: CI passes -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
BUILD    ?= build
JOBS     ?= 2
CMAKE_ARGS ?=

.PHONY: all deps deps-run deps-test deps-package configure build run test test-sanitize bench fuzz soak \
	package package-fast clean levelgen-check levelgen-bench

all: build

deps:
	./scripts/install-deps.sh
deps-run:
	./scripts/install-deps.sh run
deps-test:
	./scripts/install-deps.sh run test
deps-package:
	./scripts/install-deps.sh run package

configure: deps-test
	cmake -S . -B $(BUILD) -DVIRELDA_BUILD_TESTS=ON $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The game, the editor and the checker without the tests, which need the test part: a build
# folder that make test configured keeps its tests.
RUN_CONFIGURE_ARGS = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVIRELDA_BUILD_TESTS=OFF)

# Without a display (neither DISPLAY nor WAYLAND_DISPLAY) the game runs on a virtual one of
# xvfb-run, which comes with the run part, instead of stopping at Qt's abort.
run: deps-run
	cmake -S . -B $(BUILD) $(RUN_CONFIGURE_ARGS) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j$(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset), running the game under xvfb-run"; \
		xvfb-run -a ./$(BUILD)/bin/virelda; \
	else \
		./$(BUILD)/bin/virelda; \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 300

# The whole test suite on an ASan and UBSan build in $(SANITIZE_BUILD). A leak or undefined
# behaviour fails the test it happens in; scripts/lsan-suppressions.txt names the leaks of
# the libraries under Qt that are not ours.
SANITIZE_BUILD ?= build-sanitize
test-sanitize: deps-test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Sanitize $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j$(JOBS) --timeout 300

# The level loader, then the whole level check on small levels drawn from the bytes, under
# libFuzzer with ASan and UBSan (clang), half of the time each. New inputs collect in
# $(FUZZ_BUILD)/corpus and $(FUZZ_BUILD)/check-corpus; a crashing input is written to
# $(FUZZ_BUILD)/crash-*.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps-test
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVIRELDA_BUILD_UI=OFF -DVIRELDA_BUILD_TESTS=OFF -DVIRELDA_BUILD_FUZZ=ON $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target virelda_fuzz_level virelda_fuzz_check
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/check-corpus
	$(FUZZ_BUILD)/bin/virelda_fuzz_level -max_total_time=$$(( $(FUZZ_SECONDS) / 2 )) -max_len=65536 -timeout=10 \
		-dict=tools/fuzz/level.dict -artifact_prefix=$(FUZZ_BUILD)/ -print_final_stats=1 \
		$(FUZZ_BUILD)/corpus levels tests/fuzz-corpus
	$(FUZZ_BUILD)/bin/virelda_fuzz_check -max_total_time=$$(( $(FUZZ_SECONDS) - $(FUZZ_SECONDS) / 2 )) -max_len=160 \
		-len_control=0 -timeout=20 -artifact_prefix=$(FUZZ_BUILD)/ -print_final_stats=1 $(FUZZ_BUILD)/check-corpus

# Random key presses over every shipped level, both sets, in an ASan and UBSan build.
SOAK_BUILD   ?= build-soak
SOAK_PRESSES ?= 300000
SOAK_SEED    ?= 1
soak: deps-test
	cmake -S . -B $(SOAK_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DVIRELDA_BUILD_UI=OFF -DVIRELDA_BUILD_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(SOAK_BUILD) -j$(JOBS) --target virelda_soak
	$(SOAK_BUILD)/bin/virelda_soak --presses $(SOAK_PRESSES) --seed $(SOAK_SEED) levels levels2

clean:
	rm -rf $(BUILD)

# The level generator over 50 seeds at each of the difficulties 2, 5 and 9 (40 x 30), every level
# judged again by the checker on its own bytes and scored within 1 of its difficulty.
levelgen-check: configure
	cmake --build $(BUILD) -j$(JOBS) --target virelda_levelgen_seeds
	./$(BUILD)/bin/virelda_levelgen_seeds --seeds 50 --difficulties 2,5,9 --size 40x30

# The generator's speed on one core, release build: 40 x 30 at difficulty 5 (budget 5 s) and
# 99 x 99 at 9 (budget 30 s), five seeds each.
levelgen-bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVIRELDA_BUILD_TESTS=OFF -DVIRELDA_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target virelda_levelgen_seeds
	taskset -c 0 $(BENCH_BUILD)/bin/virelda_levelgen_seeds --bench

# The benchmarks and the start-up, memory and idle probe on a release build, each figure beside
# its budget in $(BENCH_BUILD)/bench.json (bench/run.sh). Run it on an otherwise idle machine:
# other work slows the start-up figures.
BENCH_BUILD ?= build-bench
bench: deps-test
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVIRELDA_BUILD_TESTS=OFF -DVIRELDA_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target virelda virelda-levelcheck virelda_bench_game virelda_bench_ui \
		virelda_bench_floor virelda_bench_checker_stress
	bench/run.sh $(BENCH_BUILD) $(BENCH_BUILD)/bench.json

# The Debian packages, virelda and virelda-dbgsym, built with dpkg-buildpackage from debian/
# into $(PACKAGE_BUILD), then checked by packaging/check-package.sh; package-fast skips the check.
PACKAGE_BUILD ?= build-package
package: package-fast
	PACKAGE_BUILD=$(PACKAGE_BUILD) packaging/check-package.sh

package-fast: deps-package
	JOBS=$(JOBS) packaging/build-deb.sh $(PACKAGE_BUILD)
