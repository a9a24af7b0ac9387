# Writes the page beside the built tidewisp.js and tidewisp.wasm: the asset packages, the
# page, its manifest and icons, and a service worker that keeps exactly this build.
# Called with -DSOURCE (web/), -DOUT (the build folder), -DASSETS.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The assets in packages: the first (tidewisp.data) before the app starts, the others
# (each kind's own pictures, each world's scenes) after it, as assetgen's plan has them;
# assets-packages.js names their files and the links that stand for files with the same bytes.
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${SOURCE}/../scripts/web/pack_assets.py ${ASSETS} ${OUT}
  RESULT_VARIABLE packaged)
if(NOT packaged EQUAL 0)
  message(FATAL_ERROR "the asset packages could not be made")
endif()
# What the single package of earlier builds left.
file(REMOVE ${OUT}/assets-links.js ${OUT}/tidewisp-data.js)
file(READ ${ASSETS}/web/packages.json plan)
string(JSON planned LENGTH "${plan}" packages)
set(packages "")
math(EXPR last "${planned} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${plan}" packages ${i} name)
  list(APPEND packages ${name}.data)
endforeach()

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
set(kept index.html page.js assets-packages.js tidewisp.js tidewisp.wasm tidewisp.data ${packages} manifest.webmanifest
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
