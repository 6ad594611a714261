# Names the service worker's cache after this build's files, so a visitor's
# offline copy is replaced as soon as a new build is served.
file(SHA256 ${SITE}/blockwright.wasm wasm_hash)
file(SHA256 ${SITE}/blockwright.data data_hash)
file(SHA256 ${SITE}/blockwright.js js_hash)
string(SHA256 stamp "${wasm_hash}${data_hash}${js_hash}")
string(SUBSTRING ${stamp} 0 16 stamp)
file(READ ${SITE}/sw.js sw)
string(REPLACE "@BUILD_STAMP@" "${VERSION}-${stamp}" sw "${sw}")
file(WRITE ${SITE}/sw.js "${sw}")
