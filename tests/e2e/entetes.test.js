// The editors' headers, floating bar and window titles in French, German and English, and the
// home window with ten recent files (the other languages: entetes-suite.test.js).
import { testerLangues } from './lib/entetes.mjs';

testerLangues(['fr', 'de', 'en']);
