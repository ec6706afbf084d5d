# The web build gets the same settings as the host, through Vite's environment.
set(VELMORA_WEB_ENV
  VELMORA_WEB_OUT=${VELMORA_WEB_DIST}
  VITE_VELMORA_VERSION=${VELMORA_VERSION}
  VITE_VELMORA_API_BASE_URL=${VELMORA_API_BASE_URL}
  VITE_VELMORA_GATEWAY_URL=${VELMORA_GATEWAY_URL}
  VITE_VELMORA_SITE_BASE_URL=${VELMORA_SITE_BASE_URL}
  VITE_VELMORA_UPDATE_ENDPOINT=${VELMORA_UPDATE_ENDPOINT}
  VITE_VELMORA_DOWNLOAD_PAGE=${VELMORA_DOWNLOAD_PAGE})

set(VELMORA_WEB_STAMP "${VELMORA_WEB_DIST}/.build-stamp")
# Rewritten only when a setting changes, so a changed URL or version rebuilds the web application.
set(VELMORA_WEB_SETTINGS "${CMAKE_BINARY_DIR}/generated/web-settings.txt")
string(JOIN "\n" web_settings_text ${VELMORA_WEB_ENV})
file(CONFIGURE OUTPUT "${VELMORA_WEB_SETTINGS}" CONTENT "${web_settings_text}\n" @ONLY)

if(VELMORA_BUILD_WEB)
  find_program(NPM npm REQUIRED)
  set(web_root "${PROJECT_SOURCE_DIR}/web")
  file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS
    "${web_root}/app/*" "${web_root}/core/*" "${web_root}/messaging/*" "${web_root}/servers/*" "${web_root}/voice/*"
    "${web_root}/shop/*" "${web_root}/assets/*" "${web_root}/pages/*" "${PROJECT_SOURCE_DIR}/contract/src/*")
  list(FILTER web_sources EXCLUDE REGEX "\\.test\\.(ts|tsx)$")
  add_custom_command(
    OUTPUT "${VELMORA_WEB_STAMP}"
    COMMAND ${CMAKE_COMMAND} -E env ${VELMORA_WEB_ENV} ${NPM} run --silent build --workspace web
    COMMAND "${PROJECT_SOURCE_DIR}/node_modules/.bin/tsx" "${web_root}/scripts/bundle-budget.ts" "${VELMORA_WEB_DIST}"
    COMMAND ${CMAKE_COMMAND} -E touch "${VELMORA_WEB_STAMP}"
    DEPENDS ${web_sources} "${VELMORA_WEB_SETTINGS}" "${web_root}/vite.config.ts" "${web_root}/package.json"
      "${web_root}/scripts/bundle-budget.ts"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Building the web application"
    VERBATIM)
endif()
add_custom_target(velmora_web DEPENDS "${VELMORA_WEB_STAMP}")
