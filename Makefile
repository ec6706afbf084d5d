# Entry points: `make run` and `make test` (see README.md). Each installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run service test format install package

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@scripts/run.sh $(BUILD_DIR)

service: build
	@scripts/service.sh $(BUILD_DIR)

test: build
	@scripts/test.sh $(BUILD_DIR)

# The program, its desktop entry, icons and metainfo under PREFIX (DESTDIR is honoured).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# The .deb in $(BUILD_DIR)/packages. Given UPDATE_KEY (a minisign secret key) and UPDATE_BASE_URL,
# also the signed update for the self-updater and its latest.json in $(BUILD_DIR)/update.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB
ifneq ($(UPDATE_KEY),)
	@strip -o $(BUILD_DIR)/velmora.stripped $(BUILD_DIR)/host/velmora
	@packaging/sign-update.py $(BUILD_DIR)/velmora.stripped --secret-key "$(UPDATE_KEY)" \
	  --version "$$(sed -n 's/^VELMORA_VERSION:STRING=//p' $(BUILD_DIR)/CMakeCache.txt)" \
	  --base-url "$(UPDATE_BASE_URL)" --notes "$(UPDATE_NOTES)" --out $(BUILD_DIR)/update
endif

format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
	@npx prettier --write . > /dev/null
