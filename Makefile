# The two commands a fresh machine needs: `make play` and `make test`.
# Each installs the Debian packages, configures, builds and runs.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: play test deps build configure bench package clean web serve-web web-test web-bench

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	bash scripts/play build/$(PRESET)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The Debian package (cpack -G DEB) into build/$(PRESET)/.
package: build
	cmake --build --preset $(PRESET) --target package

bench: build
	bash scripts/bench build/$(PRESET)

# The browser build (scripts/web-build: emscripten from Debian, libraries built from Debian's
# sources into build/web-deps) and a server for it on 127.0.0.1.
web:
	bash scripts/web-build

serve-web:
	python3 scripts/serve-web

# The browser tests in headless Chromium (tests/web, puppeteer-core from npm).
web-test: web
	bash scripts/web-test

# The browser build's benchmarks (bench/web): first screen and the nail level's frame time.
web-bench: web
	bash scripts/web-bench

clean:
	rm -rf build
