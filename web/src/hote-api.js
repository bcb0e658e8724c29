// Entry of the shared page script hote-api.js.
import { invoquer } from './hote/invoquer.js';

if (typeof window !== 'undefined' && window.__vmCadre) {
  window.vmInvoquer = invoquer;
}
