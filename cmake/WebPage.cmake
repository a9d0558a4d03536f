# The web build's program: zombiefps.js and zombiefps.wasm, with the content and the font packed
# into zombiefps.data (emscripten's file packager), which the page loads before the game starts.
# scripts/web puts them into the folder a server serves, beside platform/web/page/.
set(zf_page ${PROJECT_SOURCE_DIR}/platform/web/page)
set(zf_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(zombiefps PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -lidbfs.js
  "SHELL:--pre-js ${zf_page}/game_page.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.py" "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${zf_font}@${zf_font}")
file(GLOB_RECURSE zf_packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET zombiefps APPEND PROPERTY LINK_DEPENDS ${zf_page}/game_page.js ${zf_packed})
