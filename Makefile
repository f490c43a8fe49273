# Thin wrappers over CMake. `make run` and `make test` install what is missing first.
BUILD    ?= build
JOBS     ?= 2
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench fuzz soak package clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/bin/virelda

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 300

clean:
	rm -rf $(BUILD)
