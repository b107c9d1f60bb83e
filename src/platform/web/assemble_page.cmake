# Puts the web page together in PAGE from the linked program in BUILT, the
# page's sources in SOURCES and the icons in ICONS. page.js learns the
# size and SHA-256 of each file it loads (for its progress line and to know a
# damaged copy), and both it and the service worker a version of the page's
# files: the program's files are asked for at addresses holding it, so that
# no cache anywhere can hand a page another build's program, and the cache
# is named after it. Each file but the pictures gets a gzip copy, and a
# brotli copy when BROTLI is set.
file(REMOVE_RECURSE ${PAGE})
file(MAKE_DIRECTORY ${PAGE})
set(loaded chaos-game.js chaos-game.wasm chaos-game.data)
set(sizes "")
set(hashes "")
foreach(name ${loaded})
  file(COPY_FILE ${BUILT}/${name} ${PAGE}/${name})
  file(SIZE ${BUILT}/${name} size)
  file(SHA256 ${BUILT}/${name} hash)
  list(APPEND sizes "\"${name}\": {\"size\": ${size}, \"sha256\": \"${hash}\"}")
  string(APPEND hashes ${hash})
endforeach()
list(JOIN sizes ", " sizes)
set(CHAOS_PAGE_FILES "{${sizes}}")
set(own index.html link.js page.js sw.js)
foreach(name ${own})
  file(READ ${SOURCES}/${name} text)
  string(APPEND hashes "${text}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 CHAOS_PAGE_VERSION)
foreach(name ${own})
  configure_file(${SOURCES}/${name} ${PAGE}/${name} @ONLY)
endforeach()
file(COPY_FILE ${SOURCES}/manifest.webmanifest ${PAGE}/manifest.webmanifest)
file(COPY_FILE ${ICONS}/chaos-game.svg ${PAGE}/icon.svg)
file(COPY_FILE ${ICONS}/chaos-game-192.png ${PAGE}/icon-192.png)
file(COPY_FILE ${ICONS}/chaos-game-512.png ${PAGE}/icon-512.png)
foreach(name ${loaded} ${own} manifest.webmanifest icon.svg)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${PAGE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -f -k -q 11 ${PAGE}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
