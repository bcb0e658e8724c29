// The editors' headers and window titles in Spanish, Italian, Dutch and Portuguese.
import { testerLangues } from './lib/entetes.mjs';

testerLangues(['es', 'it', 'nl', 'pt']);
