// Menu trees per kind, the special characters and their translations.
import { test, describe, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { specMenu, CARS, A_PROPOS } from '../../web/src/menu/menus.js';
import { itemsRaccourcis } from '../../web/src/menu/barre.js';
import { RACCOURCIS } from '../../web/src/hote/declencheur.js';
import { brancher, debrancher } from '../../web/src/hote/dependances.js';
import { T as Tfactice } from './aides/hote-factice.js';
import { chargerDictionnaires, CODES } from '../../scripts/verifier-dictionnaires.mjs';
import { WEB } from './outils-pages.mjs';

brancher({ T: Tfactice });
afterEach(() => brancher({ T: Tfactice }));

const EDITEURS = ['jmatch', 'jquiz', 'jcloze', 'jmix', 'jcross', 'jmm', 'jtl', 'jspeak'];

// One line per item: label | channel args | action | role | accel [page].
function aplatir(items, profondeur = 0) {
  const lignes = [];
  for (const i of items) {
    const retrait = '  '.repeat(profondeur);
    if (i.type === 'separator') lignes.push(`${retrait}---`);
    else if (i.submenu) {
      lignes.push(`${retrait}${i.label} >`);
      lignes.push(...aplatir(i.submenu, profondeur + 1));
    } else {
      const quoi = i.role ? `role:${i.role}` : i.action ? `action:${i.action}` : `${i.canal}(${i.args.join(',')})`;
      lignes.push(`${retrait}${i.label} | ${quoi}${i.accel ? ` | ${i.accel}` : ''}${i.accelPage ? ' page' : ''}`);
    }
  }
  return lignes;
}

const creer = (type) =>
  specMenu(type)[0].submenu.filter((i) => i.canal === 'creer').map((i) => [i.label, i.args[0], i.accel ?? '']);

describe('editor kinds', () => {
  test('VCloze: full tree of the five menus', () => {
    const menus = specMenu('jcloze');
    assert.deepEqual(menus.map((m) => m.label), ['Fichier', 'Édition', 'Insérer', 'Options', 'Aide']);
    const lignes = aplatir(menus);
    assert.deepEqual(lignes.slice(0, 24), [
      'Fichier >',
      '  Nouveau | nouveau() | CmdOrCtrl+N',
      '  Ouvrir... | ouvrir() | CmdOrCtrl+O',
      '  Enregistrer | enregistrer() | CmdOrCtrl+S',
      '  Enregistrer sous... | enregistrer-sous() | CmdOrCtrl+Shift+S',
      '  ---',
      '  Aperçu de la page | apercu() | CmdOrCtrl+P page',
      '  ---',
      '  Créer la page Web (zones de saisie) | creer(standard) | CmdOrCtrl+W',
      '  Créer la page Web (Find-it A, cliquer sur les mots) | creer(fia)',
      '  Créer la page Web (Find-it B, corriger le mot) | creer(fib)',
      '  Créer la page Web (listes déroulantes, JCdd) | creer(jcdd)',
      '  Créer la page Web (choix dans le texte, cliquer sur le bon mot) | creer(choix)',
      '  Créer la page Web (glossaire, JGloss) | creer(jg)',
      '  Créer la page Web (dictée, correction mot à mot) | creer(dictee)',
      '  Créer la page Web (glisser les mots dans le texte) | creer(glisser)',
      '  ---',
      '  Fichiers récents | action:fichiers-recents',
      '  Fermer | action:fermer | CmdOrCtrl+Q',
      'Édition >',
      '  Annuler | annuler() | CmdOrCtrl+Z page',
      '  Rétablir | retablir() | CmdOrCtrl+Y page',
      '  ---',
      '  Couper | role:cut',
    ]);
    assert.deepEqual(lignes.slice(24, 40), [
      '  Copier | role:copy',
      '  Coller | role:paste',
      '  Tout sélectionner | role:selectAll',
      'Insérer >',
      '  Lien hypertexte… | inserer(lien) | CmdOrCtrl+K',
      '  Image… | inserer(image)',
      '  Son… | inserer(son)',
      '  Vidéo… | inserer(video)',
      '  ---',
      '  Gras | inserer(gras) | CmdOrCtrl+B',
      '  Italique | inserer(italique) | CmdOrCtrl+I',
      '  Souligné | inserer(souligne) | CmdOrCtrl+U',
      '  Saut de ligne | inserer(br)',
      '  ---',
      '  Caractères spéciaux >',
      '    Français >',
    ]);
    assert.deepEqual(lignes.slice(-7), [
      '      ½ | inserer(car,½)',
      'Options >',
      '  Configurer la sortie... | config() | F8',
      'Aide >',
      "  Manuel de l'utilisateur | action:manuel",
      '  Rechercher une mise à jour… | action:maj',
      '  À propos de Velmora | action:apropos',
    ]);
  });

  test('page-creation items per kind', () => {
    const cas = {
      jmatch: [
        ['Créer la page Web (listes déroulantes)', 'liste', 'CmdOrCtrl+W'],
        ['Créer la page Web (glisser-déposer)', 'glisser', 'CmdOrCtrl+D'],
        ['Créer la page Web (glisser-déposer horizontal, JMH)', 'jmh', ''],
        ['Créer la page Web (tri par catégories, JMS)', 'jms', ''],
        ['Créer la page Web (tri par catégories vertical, JMSV)', 'jmsv', ''],
        ['Créer la page Web (jeu de mémoire, JMem)', 'jmem', ''],
        ['Créer la page Web (cartes-éclair, flash cards)', 'cartes', ''],
      ],
      jmix: [
        ['Créer la page Web (cliquer sur les parties)', 'standard', 'CmdOrCtrl+W'],
        ['Créer la page Web (glisser-déposer)', 'glisser', 'CmdOrCtrl+D'],
        ['Créer la page Web (plusieurs phrases à la suite)', 'plusieurs', ''],
        ["Créer la page Web (lignes à remettre dans l'ordre)", 'lignes', ''],
      ],
      jcross: [
        ['Créer la page Web (mots croisés)', 'standard', 'CmdOrCtrl+W'],
        ['Créer la page Web (mots mêlés, liste des mots à trouver)', 'motsmeles', ''],
        ['Créer la page Web (mots mêlés, définitions seulement)', 'motsmelesdef', ''],
      ],
      jtl: [
        ["Créer la page Web (frise dans l'ordre (découverte))", 'decouverte', 'CmdOrCtrl+W'],
        ["Créer la page Web (exercice : cartes à remettre dans l'ordre)", 'exercice', ''],
      ],
      jquiz: [['Créer la page Web', '', 'CmdOrCtrl+W']],
      jmm: [['Créer la page Web', '', 'CmdOrCtrl+W']],
      jspeak: [['Créer la page Web', '', 'CmdOrCtrl+W']],
    };
    for (const [type, attendu] of Object.entries(cas)) assert.deepEqual(creer(type), attendu, type);
    // Every editor kind shares the other menus.
    const reste = (type) => aplatir(specMenu(type)).filter((l) => !l.includes('creer('));
    for (const type of EDITEURS) assert.deepEqual(reste(type), reste('jquiz'), type);
  });

  test('the special characters: four groups of 30, 17, 7 and 15, one item each', () => {
    assert.deepEqual(CARS.map(([g, c]) => [g, c.length]), [
      ['Français', 30],
      ['Espagnol, portugais, italien', 17],
      ['Allemand', 7],
      ['Ponctuation et symboles', 15],
    ]);
    assert.equal(CARS[3][1].join(''), '«»\u201C\u201D\u2018\u2019…\u2013\u2014€£°×÷½');
    const insertion = specMenu('jquiz')[2].submenu.at(-1);
    assert.equal(insertion.label, 'Caractères spéciaux');
    const francais = insertion.submenu[0];
    assert.deepEqual(francais.submenu.slice(0, 2), [
      { label: 'à', canal: 'inserer', args: ['car', 'à'] },
      { label: 'â', canal: 'inserer', args: ['car', 'â'] },
    ]);
  });
});

test('the unit tool: three menus, "Créer l\'unité" without argument, SCORM', () => {
  assert.deepEqual(aplatir(specMenu('quellan')), [
    'Fichier >',
    '  Nouveau | nouveau() | CmdOrCtrl+N',
    '  Ouvrir... | ouvrir() | CmdOrCtrl+O',
    '  Enregistrer | enregistrer() | CmdOrCtrl+S',
    '  Enregistrer sous... | enregistrer-sous() | CmdOrCtrl+Shift+S',
    '  ---',
    "  Créer l'unité | creer() | CmdOrCtrl+W",
    '  Paquet SCORM... | scorm()',
    '  ---',
    '  Fermer | action:fermer | CmdOrCtrl+Q',
    'Édition >',
    '  Couper | role:cut',
    '  Copier | role:copy',
    '  Coller | role:paste',
    '  Tout sélectionner | role:selectAll',
    'Aide >',
    "  Manuel de l'utilisateur | action:manuel",
    '  Rechercher une mise à jour… | action:maj',
    '  À propos de Velmora | action:apropos',
  ]);
});

test('labels are translated, the page-creation label from two translated pieces', () => {
  brancher({
    T: (t, ...v) => `[${Tfactice(t, ...v)}]`,
  });
  const m = specMenu('jmatch');
  assert.equal(m[0].label, '[Fichier]');
  assert.equal(m[0].submenu[0].label, '[Nouveau]');
  assert.equal(m[0].submenu[7].label, '[Créer la page Web ([listes déroulantes])]');
  assert.equal(m[2].submenu.at(-1).submenu[0].label, '[Français]');
  // A character is its own label.
  assert.equal(m[2].submenu.at(-1).submenu[0].submenu[0].label, 'à');
  // Every call gives a fresh tree.
  m[0].submenu[0].args.push('x');
  assert.deepEqual(specMenu('jmatch')[0].submenu[0].args, []);
});

test('the shortcut items of an editor and of the unit tool', () => {
  const accels = (type) => itemsRaccourcis(specMenu(type), RACCOURCIS).map((i) => i.accel);
  assert.deepEqual(accels('jmatch'), [
    'CmdOrCtrl+N', 'CmdOrCtrl+O', 'CmdOrCtrl+S', 'CmdOrCtrl+Shift+S', 'CmdOrCtrl+W', 'CmdOrCtrl+D',
    'CmdOrCtrl+Q', 'CmdOrCtrl+K', 'CmdOrCtrl+B', 'CmdOrCtrl+I', 'CmdOrCtrl+U', 'F8',
  ]);
  assert.ok(!accels('jcloze').includes('CmdOrCtrl+D'));
  assert.deepEqual(accels('quellan'), ['CmdOrCtrl+N', 'CmdOrCtrl+O', 'CmdOrCtrl+S', 'CmdOrCtrl+Shift+S', 'CmdOrCtrl+W', 'CmdOrCtrl+Q']);
});

test('every menu label, the About text and the variant labels are in the six dictionaries', async () => {
  debrancher('T');
  brancher({ T: (t, ...v) => Tfactice(t, ...v) });
  const cles = new Set([A_PROPOS, 'Menu', 'Créer la page Web ({0})']);
  const noter = (items, dansGrille) => {
    for (const i of items) {
      if (i.type === 'separator') continue;
      if (i.submenu) {
        cles.add(i.label);
        noter(i.submenu, i.submenu.every((x) => [...(x.label ?? '')].length === 1));
      } else if (!dansGrille && !i.label.startsWith('Créer la page Web')) cles.add(i.label);
    }
  };
  for (const type of [...EDITEURS, 'quellan']) noter(specMenu(type), false);
  const { FORMATS } = await import('../../web/src/menu/menus.js');
  for (const liste of Object.values(FORMATS)) for (const [variante] of liste) cles.add(variante);
  const dicos = await chargerDictionnaires(WEB);
  const manques = [];
  for (const code of CODES) for (const k of cles) if (!dicos[code][k]) manques.push(`${code}: ${k}`);
  assert.deepEqual(manques, []);
  assert.ok(cles.size > 60);
  assert.ok(path.isAbsolute(WEB));
});
