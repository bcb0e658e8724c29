// The paper dialog's remembered choices: one local-storage entry shared by every editor page,
// a convenience of the machine (never part of an exercise or a configuration file).
import { w } from '../page.js';

export const CLE = 'vm-papier';

// The stored record; missing, unreadable or not an object counts as empty.
export function lireChoix() {
  try {
    const v = JSON.parse(w.localStorage.getItem(CLE));
    return v && typeof v === 'object' && !Array.isArray(v) ? v : {};
  } catch {
    return {};
  }
}

// A storage that refuses the write is ignored.
export function ecrireChoix(record) {
  try {
    w.localStorage.setItem(CLE, JSON.stringify(record));
  } catch {
    // The choices are only a convenience.
  }
}

const plein = (v) => v !== undefined && v !== null && v !== '';

// Puts a stored value into a select only when one of its options carries it.
function choisir(select, valeur) {
  if (!select || !plein(valeur)) return;
  const v = String(valeur);
  if (Array.prototype.some.call(select.options, (o) => o.value === v)) select.value = v;
}

// controles: the dialog's elements by id. The name line is asked for when the entry says
// nothing of it, on every kind's sheet alike.
export function restaurerChoix(controles, { qcm }) {
  const c = lireChoix();
  choisir(controles['p-format'], c.format);
  choisir(controles['p-corrige'], c.answerKey);
  choisir(controles['p-versions'], c.versions);
  choisir(controles['p-taille'], c.fontSize);
  if (qcm) choisir(controles['p-qcm'], c.optionsParLigne);
  controles['p-dys'].checked = c.dys === true;
  controles['p-entete'].checked = typeof c.header === 'boolean' ? c.header : true;
}

// The number of versions asked for; 1 when unreadable.
export function nombreChoisi(select) {
  const n = Number.parseInt(select && select.value, 10);
  return n === 2 ? 2 : 1;
}

// The choices as the controls hold them, in the record's own keys.
export function choixDes(controles, { qcm }) {
  const r = {
    format: controles['p-format'].value,
    answerKey: controles['p-corrige'].value,
    versions: nombreChoisi(controles['p-versions']),
    header: !!controles['p-entete'].checked,
    fontSize: controles['p-taille'].value,
    dys: !!controles['p-dys'].checked,
  };
  if (qcm) r.optionsParLigne = controles['p-qcm'].value;
  return r;
}

// "remplacer": the entry becomes these choices alone (a quiz's layout choice is dropped by
// the pages without one); "fusionner": these keys are overwritten, the others kept.
export function stockerChoix(choix, memoire) {
  ecrireChoix(memoire === 'fusionner' ? { ...lireChoix(), ...choix } : choix);
}
