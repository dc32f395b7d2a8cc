# Writes SITE/sw.js: the list of the site's files and a version made from
# their contents, then the worker's code (CODE).
#
#   cmake -DSITE=build-web/site -DCODE=src/front/web/offline/sw.js -P stamp_worker.cmake

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(contents "")
set(names "'./'")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} hash)
  string(APPEND contents "${f} ${hash}\n")
  string(APPEND names ",\n  '${f}'")
endforeach()
file(SHA256 ${CODE} hash)
string(SHA256 version "${contents}sw.js ${hash}\n")
string(SUBSTRING ${version} 0 16 version)
file(READ ${CODE} code)
file(WRITE ${SITE}/sw.js "// Made by the build: the site's files and their version.\nconst VERSION = '${version}';\nconst FILES = [\n  ${names},\n];\n\n${code}")
