// The navigation bar's buttons named in the page's language: their stock captions are arrows
// ("<=", "=>") or a contents word of whatever language the file started in, which tell a
// screen reader nothing, or not in the pupil's language.
import { LISTE, textesLangue } from './langues.js';
import { texteTitre } from './entites.js';
import { attributsLangue, sensDe } from './langue-page.js';

// What the navigation bar's buttons do, by language: their name where the caption is a symbol.
export const NOMS_NAVIGATION = {
  en: { precedent: 'Previous exercise', sommaire: 'Contents', suivant: 'Next exercise' },
  fr: { precedent: 'Exercice précédent', sommaire: 'Sommaire', suivant: 'Exercice suivant' },
  de: { precedent: 'Vorherige Übung', sommaire: 'Inhalt', suivant: 'Nächste Übung' },
  es: { precedent: 'Ejercicio anterior', sommaire: 'Índice', suivant: 'Ejercicio siguiente' },
  it: { precedent: 'Esercizio precedente', sommaire: 'Indice', suivant: 'Esercizio successivo' },
  nl: { precedent: 'Vorige oefening', sommaire: 'Inhoud', suivant: 'Volgende oefening' },
  pt: { precedent: 'Exercício anterior', sommaire: 'Índice', suivant: 'Exercício seguinte' },
  'pt-BR': { precedent: 'Exercício anterior', sommaire: 'Sumário', suivant: 'Próximo exercício' },
  ar: { precedent: 'التمرين السابق', sommaire: 'الفهرس', suivant: 'التمرين التالي' },
  af: { precedent: 'Vorige oefening', sommaire: 'Inhoud', suivant: 'Volgende oefening' },
  ca: { precedent: 'Exercici anterior', sommaire: 'Índex', suivant: 'Exercici següent' },
  da: { precedent: 'Forrige opgave', sommaire: 'Indhold', suivant: 'Næste opgave' },
  el: { precedent: 'Προηγούμενη άσκηση', sommaire: 'Περιεχόμενα', suivant: 'Επόμενη άσκηση' },
  et: { precedent: 'Eelmine harjutus', sommaire: 'Sisukord', suivant: 'Järgmine harjutus' },
  eu: { precedent: 'Aurreko ariketa', sommaire: 'Aurkibidea', suivant: 'Hurrengo ariketa' },
  fi: { precedent: 'Edellinen tehtävä', sommaire: 'Sisällys', suivant: 'Seuraava tehtävä' },
  ga: { precedent: 'An cleachtadh roimhe seo', sommaire: 'Clár', suivant: 'An chéad chleachtadh eile' },
  hr: { precedent: 'Prethodna vježba', sommaire: 'Sadržaj', suivant: 'Sljedeća vježba' },
  hu: { precedent: 'Előző feladat', sommaire: 'Tartalom', suivant: 'Következő feladat' },
  ko: { precedent: '이전 연습 문제', sommaire: '목차', suivant: '다음 연습 문제' },
  nb: { precedent: 'Forrige oppgave', sommaire: 'Innhold', suivant: 'Neste oppgave' },
  sl: { precedent: 'Prejšnja vaja', sommaire: 'Kazalo', suivant: 'Naslednja vaja' },
  sq: { precedent: 'Ushtrimi i mëparshëm', sommaire: 'Përmbajtja', suivant: 'Ushtrimi tjetër' },
  sv: { precedent: 'Föregående övning', sommaire: 'Innehåll', suivant: 'Nästa övning' },
  tr: { precedent: 'Önceki alıştırma', sommaire: 'İçindekiler', suivant: 'Sonraki alıştırma' },
};

// Every language's stock caption of the contents button, read once.
let sommaires = null;
function captionsSommaire() {
  if (sommaires) return sommaires;
  const r = new Set(['Index']);
  for (const [code] of LISTE) {
    try {
      const c = textesLangue(code, 'jquiz').g['contents-caption'];
      if (c) r.add(texteTitre(c));
    } catch {
      // A language file that cannot be read adds no caption.
    }
  }
  sommaires = r;
  return r;
}

const echapper = (t) => t.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// The page with each button of the bar (marked data-nav by its template) named for what it
// does when its caption is a symbol or a stock contents caption; a teacher's own caption in
// words names the button itself, as it reads on screen.
// A page language with no names here (content in a language the pupil texts are not written
// in) takes the stock texts' language, said on the button.
export function nommerNavigation(html, code, repli = 'en', sens = sensDe(code)) {
  const connue = (c) => (Object.hasOwn(NOMS_NAVIGATION, c) ? c : Object.hasOwn(NOMS_NAVIGATION, String(c).split('-')[0]) ? String(c).split('-')[0] : null);
  const l = connue(code) || connue(repli) || 'en';
  const noms = NOMS_NAVIGATION[l];
  const marques = l === connue(code) ? '' : attributsLangue(l, code, sens);
  return String(html).replace(/<button\b([^>]*?)\sdata-nav="(precedent|sommaire|suivant)"([^>]*)>([\s\S]*?)<\/button>/g, (tout, avant, role, apres, contenu) => {
    const texte = texteTitre(contenu);
    const stock = !/\p{L}/u.test(texte) || (role === 'sommaire' && captionsSommaire().has(texte) && texte !== noms.sommaire);
    const nom = stock && !/\saria-label\s*=/i.test(avant + apres) ? ` aria-label="${echapper(noms[role])}"${marques}` : '';
    return `<button${avant}${nom}${apres}>${contenu}</button>`;
  });
}
