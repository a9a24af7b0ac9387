# Writes the page beside the built tidewisp.js and tidewisp.wasm: the asset package, the
# page, its manifest and icons, and a service worker that keeps exactly this build.
# Called with -DSOURCE (web/), -DOUT (the build folder), -DASSETS, -DPACKAGER.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Files with the same bytes travel once: the package holds the first of them (in path
# order) and assets-links.js names the others, which the page makes as links to it.
file(GLOB_RECURSE assets RELATIVE ${ASSETS} ${ASSETS}/*)
list(SORT assets)
set(duplicates "")
set(links "")
foreach(f ${assets})
  if(f MATCHES "^web/" OR f MATCHES "(^|/)\\.stamp$")
    continue()
  endif()
  file(SHA256 ${ASSETS}/${f} d)
  if(DEFINED first_${d})
    list(APPEND duplicates ${ASSETS}/${f})
    string(APPEND links "  ['/assets/${f}', '/assets/${first_${d}}'],\n")
  else()
    set(first_${d} ${f})
  endif()
endforeach()
file(WRITE ${OUT}/assets-links.js "// Assets with the same bytes as another: [path, the one in the package].\n"
     "window.Module.assetLinks = [\n${links}];\n")

# The pictures of the page itself (start picture, play button, icons) are files of their
# own, shown before the package has arrived; they stay out of it.
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${PACKAGER} ${OUT}/tidewisp.data --preload ${ASSETS}@/assets
          --exclude ${ASSETS}/web/* */.stamp ${duplicates} --js-output=${OUT}/tidewisp-data.js
  RESULT_VARIABLE packaged)
if(NOT packaged EQUAL 0)
  message(FATAL_ERROR "the asset package could not be made")
endif()

foreach(f index.html page.js)
  configure_file(${SOURCE}/${f} ${OUT}/${f} COPYONLY)
endforeach()
foreach(f start.jpg play.png icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png turn.png)
  configure_file(${ASSETS}/web/${f} ${OUT}/${f} COPYONLY)
endforeach()
configure_file(${SOURCE}/manifest.webmanifest.in ${OUT}/manifest.webmanifest COPYONLY)
# The page's own sign that nothing is kept: the camera's, shown before the package is there.
configure_file(${ASSETS}/images/photo_not_kept@2x.png ${OUT}/not_kept.png COPYONLY)

# The service worker's cache is named after what it keeps, so a new build replaces it.
set(kept index.html page.js assets-links.js tidewisp.js tidewisp.wasm tidewisp-data.js tidewisp.data manifest.webmanifest
    start.jpg play.png icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png turn.png not_kept.png)
set(digests "")
set(FILES "")
foreach(f ${kept})
  file(SHA256 ${OUT}/${f} d)
  string(APPEND digests ${d})
  string(APPEND FILES "'./${f}', ")
endforeach()
string(APPEND FILES "'./'")
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 VERSION)
configure_file(${SOURCE}/sw.js.in ${OUT}/sw.js @ONLY)
