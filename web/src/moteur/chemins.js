// "/"-separated path functions for the engine's virtual files. There is no current
// folder: a relative path stays relative.

export const sep = '/';

export function normaliser(chemin) {
  const absolu = chemin.startsWith('/');
  const segments = [];
  for (const s of chemin.split('/')) {
    if (s === '' || s === '.') continue;
    if (s === '..') {
      if (segments.length > 0 && segments[segments.length - 1] !== '..') segments.pop();
      else if (!absolu) segments.push('..');
      continue;
    }
    segments.push(s);
  }
  const corps = segments.join('/');
  if (absolu) return '/' + corps;
  return corps === '' ? '.' : corps;
}

export function join(...parties) {
  return normaliser(parties.map(String).filter((p) => p !== '').join('/'));
}

export function resolve(...parties) {
  return normaliser(parties.map(String).join('/'));
}

export function dirname(chemin) {
  const i = chemin.lastIndexOf('/');
  if (i < 0) return '.';
  if (i === 0) return '/';
  return chemin.slice(0, i);
}

export function basename(chemin, suffixe) {
  const nom = chemin.slice(chemin.lastIndexOf('/') + 1);
  if (suffixe && nom.endsWith(suffixe)) return nom.slice(0, nom.length - suffixe.length);
  return nom;
}

export function extname(chemin) {
  const nom = basename(chemin);
  const i = nom.lastIndexOf('.');
  return i > 0 ? nom.slice(i) : '';
}

export default { sep, join, resolve, dirname, basename, extname, normaliser };
