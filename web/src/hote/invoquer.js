// The one place where page code hands a named command to the host.

// Text of a failure as the pages show it: the error's own message when it has one,
// the value itself as text otherwise.
export function texteErreur(e) {
  if (e === undefined || e === null) return '';
  if (typeof e === 'object' && typeof e.message === 'string' && e.message !== '') return e.message;
  return String(e);
}

function fonctionEnvoi() {
  const cadre = (globalThis.window && globalThis.window.__vmCadre) || {};
  // The command function may sit in a core group or at the top level of the page object.
  if (cadre.core && typeof cadre.core.invoquer === 'function') return cadre.core.invoquer.bind(cadre.core);
  if (typeof cadre.invoquer === 'function') return cadre.invoquer.bind(cadre);
  return null;
}

// Sends one command; the promise resolves with the host's answer or rejects with the
// host's error text itself (always a string, whatever the transport wrapped it in).
// The page object is looked up at every call, so a page opened outside Velmora gets a
// rejection naming the command instead of an exception.
export function invoquer(nom, args) {
  const envoyer = fonctionEnvoi();
  if (!envoyer) {
    return Promise.reject(`L'interface de Velmora n'est pas disponible dans cette page : ${nom}`);
  }
  let promesse;
  try {
    promesse = args === undefined ? envoyer(nom) : envoyer(nom, args);
  } catch (e) {
    return Promise.reject(texteErreur(e));
  }
  return Promise.resolve(promesse).catch((e) => {
    throw texteErreur(e);
  });
}
