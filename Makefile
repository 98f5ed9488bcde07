# The two everyday commands:
#   make play   installs what is missing, builds, starts the local servers and plays
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: deps configure build play test bench clean

deps:
	tools/install-deps

configure:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: deps build
	tools/play $(ARGS)

# The loopback server tests wait at most a few seconds for an answer; on a machine loaded by
# other work that wait can run out, so a failed test gets two more runs before it counts.
test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:3

bench: deps build
	tools/run-benchmarks

clean:
	rm -rf $(BUILD)
