# Writes the page's worker (sw.js) into the folder a host serves, from its
# template: the list of the folder's files it keeps for offline play, and the
# build's name, taken from those files' contents, so that any change to the
# page makes a new worker and a new cache.
#   cmake -DFOLDER=<served folder> -DTEMPLATE=<sw.js.in> -P WorkerCache.cmake
file(GLOB names RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(digests "")
set(quoted "")
foreach(name IN LISTS names)
  file(SHA256 ${FOLDER}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 BUILD)
list(JOIN quoted ", " FILES)
# The page's own address first: what a player opens.
set(FILES "'./', ${FILES}")
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
