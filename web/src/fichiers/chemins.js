// Path texts in either the Windows or the POSIX style, computed without touching the disk
// (unit files may come from either kind of system).

const texte = (v) => (v === null || v === undefined ? '' : String(v));

const DRIVE = /^[a-zA-Z]:([\\/]|$)/;

export function estWindows(p) {
  p = texte(p);
  return DRIVE.test(p) || p.startsWith('\\\\') || (p.includes('\\') && !p.includes('/'));
}

export function estAbsolu(p) {
  p = texte(p);
  return /^[a-zA-Z]:[\\/]/.test(p) || /^\\\\[^\\/]/.test(p) || p.startsWith('/');
}

// { win, racine, segments } with "." steps gone and ".." resolved where it can be.
function decomposer(p) {
  p = texte(p);
  const win = estWindows(p);
  let racine = '';
  let reste = p;
  if (win) {
    let m;
    if ((m = /^\\\\([^\\/]+)[\\/]+([^\\/]+)(.*)$/s.exec(p))) {
      racine = `\\\\${m[1]}\\${m[2]}`;
      reste = m[3];
    } else if ((m = /^([a-zA-Z]:)([\\/].*)$/s.exec(p))) {
      racine = m[1];
      reste = m[2];
    } else if ((m = /^([a-zA-Z]:)$/.exec(p))) {
      racine = m[1];
      reste = '';
    }
  } else if (p.startsWith('/')) {
    racine = '/';
  }
  const segments = [];
  for (const morceau of reste.split(win ? /[\\/]+/ : /\/+/)) {
    if (morceau === '' || morceau === '.') continue;
    if (morceau === '..') {
      if (segments.length && segments[segments.length - 1] !== '..') segments.pop();
      else if (racine === '') segments.push('..');
      continue;
    }
    segments.push(morceau);
  }
  return { win, racine, segments };
}

function composer({ win, racine, segments }) {
  const sep = win ? '\\' : '/';
  if (racine === '/') return '/' + segments.join('/');
  if (racine) return racine + sep + segments.join(sep);
  return segments.length ? segments.join(sep) : '.';
}

export function normaliser(p) {
  return composer(decomposer(p));
}

export function dossier(p) {
  const d = decomposer(p);
  if (!d.racine) {
    if (d.segments.length === 0) return '.';
    if (d.segments[d.segments.length - 1] === '..') return composer({ ...d, segments: [...d.segments, '..'] });
    if (d.segments.length === 1) return '.';
  }
  return composer({ ...d, segments: d.segments.slice(0, -1) });
}

export function nom(p) {
  const { segments } = decomposer(p);
  return segments.length ? segments[segments.length - 1] : '';
}

export function joindre(...parts) {
  const morceaux = parts.map(texte).filter((x) => x !== '');
  if (morceaux.length === 0) return '.';
  const win = estWindows(morceaux[0]);
  const seps = win ? /[\\/]+$/ : /\/+$/;
  const tete = win ? /^[\\/]+/ : /^\/+/;
  const sep = win ? '\\' : '/';
  let r = morceaux[0];
  for (const m of morceaux.slice(1)) r = r.replace(seps, '') + sep + m.replace(tete, '');
  if (win) r = r.replaceAll('/', '\\');
  return normaliser(r);
}

function memesRacines(a, b) {
  if (!a.racine && !b.racine) return true;
  if (!a.racine || !b.racine || a.win !== b.win) return false;
  return a.win ? a.racine.toLowerCase() === b.racine.toLowerCase() : a.racine === b.racine;
}

export function relatif(de, vers) {
  const a = decomposer(de);
  const b = decomposer(vers);
  if (!memesRacines(a, b)) return null;
  const sansCasse = a.win || b.win;
  const egal = (x, y) => (sansCasse ? x.toLowerCase() === y.toLowerCase() : x === y);
  let communs = 0;
  while (communs < a.segments.length && communs < b.segments.length && egal(a.segments[communs], b.segments[communs]))
    communs++;
  const restants = a.segments.slice(communs);
  if (restants.includes('..')) return null;
  return [...restants.map(() => '..'), ...b.segments.slice(communs)].join('/');
}

export function memes(x, y) {
  const a = decomposer(x);
  const b = decomposer(y);
  if (a.win !== b.win || !memesRacines(a, b)) return false;
  if (a.segments.length !== b.segments.length) return false;
  return a.segments.every((s, i) => (a.win ? s.toLowerCase() === b.segments[i].toLowerCase() : s === b.segments[i]));
}
