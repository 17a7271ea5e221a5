# The two everyday commands; both install what is missing first.
JOBS ?= $(shell nproc)
SEED ?= 1
EVENTS ?= 2000

.PHONY: setup build test asan-test play monkey clean

setup:
	@bash tools/setup.sh

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default

asan-test: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

play: build
	mkdir -p out
	./build/default/player --out out 2>&1 | tee out/play.log

monkey: build
	mkdir -p out/monkey
	./build/default/player --monkey --seed $(SEED) --events $(EVENTS) --out out/monkey

clean:
	rm -rf build out
