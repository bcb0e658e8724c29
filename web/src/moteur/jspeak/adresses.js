// The addresses an oral page may use: where it loads the recogniser from and where it
// posts the pupil's score. Shared by the page generator and the editor's warnings.

// The URL parser drops tabs and line breaks anywhere, so a check must see what it sees.
const commeLeNavigateur = (t) => t.replace(/[\t\n\r]/g, '');

// An https address, or a path on the page's own site: nothing that could load the
// recogniser's code from another site over plain http or from a scheme-relative address.
export function baseAcceptee(adresse) {
  const a = commeLeNavigateur(adresse);
  try {
    if (/^https:/i.test(a)) return new URL(a).protocol === 'https:';
    if (/^[a-z][a-z0-9+.-]*:/i.test(a)) return false;
    const r = new URL(a, 'http://site.invalid/page/');
    return r.protocol === 'http:' && r.host === 'site.invalid';
  } catch {
    return false;
  }
}

// Only an http or https handler receives the pupil's score.
export function adresseEnvoiAcceptee(adresse) {
  try {
    const p = new URL(commeLeNavigateur(adresse)).protocol;
    return p === 'http:' || p === 'https:';
  } catch {
    return false;
  }
}
