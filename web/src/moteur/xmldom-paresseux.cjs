// xmldom's modules build large tables and expressions as they load, which every page and
// worker carrying the engine paid at start-up while the platform's own parser reads almost
// every file: they load the first time a file needs them. Written as a CommonJS module so
// that the bundle keeps the library's loading at this call.
let bibliotheque = null;

exports.analyseurXmldom = function analyseurXmldom() {
  if (!bibliotheque) bibliotheque = require('@xmldom/xmldom');
  return bibliotheque.DOMParser;
};
