# Puts the web site together (cmake -P, run by the target web-site): the page's
# files, the game's wasm, the DejaVu fonts, the level pack as one file, the
# icons drawn by snakegrid-icons, and the service worker with the list of
# every file and a version made from their contents.
#   -DSOURCE=<repository> -DSITE=<folder> -DWASM=<snakegrid.wasm>
#   -DICONS=<snakegrid-icons> -DFONTS=<folder of DejaVuSans.ttf>
foreach(needed SOURCE SITE WASM ICONS FONTS)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "SiteAssembly.cmake: -D${needed}= is missing")
  endif()
endforeach()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/fonts ${SITE}/icons)
file(GLOB page_files ${SOURCE}/web/*)
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  if(NOT name STREQUAL "sw.js")
    file(COPY ${file} DESTINATION ${SITE})
  endif()
endforeach()
file(COPY ${WASM} DESTINATION ${SITE})
file(COPY ${FONTS}/DejaVuSans.ttf ${FONTS}/DejaVuSans-Bold.ttf DESTINATION ${SITE}/fonts)

foreach(side 192 512)
  execute_process(COMMAND ${ICONS} ${side} ${SITE}/icons/icon-${side}.png RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "SiteAssembly.cmake: snakegrid-icons ${side} failed (${status})")
  endif()
endforeach()

# The pack: for each level a line with its file name, one with its size in
# bytes, then its bytes (web/wasi.js reads it as the folder /levels).
file(GLOB levels ${SOURCE}/levels/*.level)
list(SORT levels)
file(WRITE ${SITE}/levels.pack "")
foreach(level ${levels})
  get_filename_component(name ${level} NAME)
  file(SIZE ${level} size)
  file(READ ${level} content)
  file(APPEND ${SITE}/levels.pack "${name}\n${size}\n${content}")
endforeach()

file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(SORT site_files)
set(listed "'./'")
set(hashes "")
foreach(file ${site_files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND listed ", './${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE}/web/sw.js worker)
string(REPLACE "@SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@SITE_FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
message(STATUS "web site ${version}: ${SITE}")
