// Members of hp: the commands each one sends, in order, and what it answers.
import { test, describe, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { gunzipSync } from 'node:zlib';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { demanderFichierAvance, prendreDemandeAvance } from '../../web/src/hote/demande-avance.js';
import { debrancher } from '../../web/src/hote/dependances.js';
import { IDENTITES } from '../../web/src/moteur/registre.js';
import {
  installerHote,
  retirerHote,
  rejet,
  remise,
  brancherFactices,
  debrancherTout,
} from './aides/hote-factice.js';

afterEach(() => {
  retirerHote();
  debrancherTout();
});

const b64 = (s) => Buffer.from(s, 'latin1').toString('base64');
const nouveauHp = () => assemblerHp(GROUPES, { canal: creerCanal(), android: false });
const NON_RECONNU =
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).";

describe('ouvrirFichier', () => {
  const cas = [
    // chosen file, its content, expected commands after the read
    ['/d/a.JMT', '<x><!--variante-affichage:jmm--></x>', { ouvrir: 'jmm' }],
    ['/d/a.jmt', '<x/>', { ouvrir: 'jmatch' }],
    ['/d/u.VMU', 'VMU{}', { ouvrir: 'quellan' }],
    ['/d/u.jms', '<masher/>', { ouvrir: 'quellan' }],
    ['/d/notes.txt', 'texte', { info: NON_RECONNU }],
  ];
  // The home page opens files too, with the kinds' identity cards and without the buffer package.
  const pages = [
    ['editor', () => brancherFactices()],
    ['home', () => {
      brancherFactices({ TYPES: IDENTITES });
      debrancher('Buffer');
    }],
  ];
  for (const [page, brancherPage] of pages) for (const [chemin, contenu, attendu] of cas) {
    test(`${page}: ${chemin}`, async () => {
      brancherPage();
      const hote = installerHote({
        choisir_fichier_exercice: chemin,
        remettre_fichier: remise(contenu),
        ouvrir_editeur_fichier: null,
        info: null,
      });
      assert.equal(await nouveauHp().ouvrirFichier(), undefined);
      const suite = [
        { nom: 'choisir_fichier_exercice' },
        { nom: 'remettre_fichier', args: { chemin } },
        attendu.ouvrir
          ? { nom: 'ouvrir_editeur_fichier', args: { typeExo: attendu.ouvrir, chemin } }
          : { nom: 'info', args: { texte: attendu.info } },
      ];
      assert.deepEqual(hote.appels, suite);
    });
  }

  test('a cancelled dialog sends nothing more; a refused read tells the teacher why', async () => {
    brancherFactices();
    let hote = installerHote({ choisir_fichier_exercice: null });
    assert.equal(await nouveauHp().ouvrirFichier(), undefined);
    assert.deepEqual(hote.noms(), ['choisir_fichier_exercice']);

    // A file the host will not read (a pipe, a folder...): the teacher is told why, nothing opens.
    hote = installerHote({ choisir_fichier_exercice: '/d/a.jqz', remettre_fichier: rejet("a.jqz : c'est un dossier, pas un fichier."), info: null });
    assert.equal(await nouveauHp().ouvrirFichier(), undefined);
    assert.deepEqual(hote.appels.slice(1), [
      { nom: 'remettre_fichier', args: { chemin: '/d/a.jqz' } },
      { nom: 'info', args: { texte: "Impossible d'ouvrir « a.jqz » : c'est un dossier, pas un fichier." } },
    ]);
  });
});

test('ouvrirEditeur sends only for a registry kind or the unit tool', async () => {
  brancherFactices();
  const hote = installerHote({ ouvrir_editeur: null });
  const hp = nouveauHp();
  for (const type of ['jquiz', 'quellan', 'jmm', 'inconnu', 'toString', undefined, '']) {
    assert.equal(await hp.ouvrirEditeur(type), undefined);
  }
  assert.deepEqual(hote.args('ouvrir_editeur'), [{ typeExo: 'jquiz' }, { typeExo: 'quellan' }, { typeExo: 'jmm' }]);
});

describe('enregistrer', () => {
  const modele = {
    titre: 'Leçon 1: a/b?',
    medias: [{ source: '/m/s.mp3', nom: 's.mp3' }],
    paires: ['carte.png'],
    jmmImage: { nom: 'x.png', dataUrl: 'data:image/png;base64,QUJD' },
  };

  test('new file: save dialog with the name from the title, then media copy; answers the path', async () => {
    brancherFactices();
    const hote = installerHote({ ecrire_fichier: '/d/Leçon.jmt', copier_medias: null });
    assert.equal(await nouveauHp().enregistrer('jmm', modele, '', false), '/d/Leçon.jmt');
    assert.deepEqual(hote.appels, [
      {
        nom: 'ecrire_fichier',
        args: {
          chemin: null,
          contenuB64: b64('<okLeçon 1: a/b?'),
          defautNom: 'Leçon 1_ a_b_.jmt',
          filtre: 'jmm (*.jmt)',
          ext: 'jmt',
          sous: false,
          // The map is written only with the picture beside it: the host asks first.
          imageJmm: { nom: 'carte.png', source: 'QUJD' },
        },
      },
      {
        nom: 'copier_medias',
        args: {
          cheminFichier: '/d/Leçon.jmt',
          medias: [{ source: '/m/s.mp3', nom: 's.mp3', dossier: 'sounds' }],
          imageJmm: { nom: 'carte.png', source: 'QUJD' },
        },
      },
    ]);
  });

  test('known file, save as: the file name is proposed; a failed media copy still answers the path', async () => {
    brancherFactices();
    const hote = installerHote({ ecrire_fichier: '/d/exo2.jqz', copier_medias: rejet('copie impossible') });
    assert.equal(await nouveauHp().enregistrer('jquiz', { titre: 'T' }, '/d/exo.jqz', 1), '/d/exo2.jqz');
    const [ecrire] = hote.args('ecrire_fichier');
    assert.equal(ecrire.chemin, '/d/exo.jqz');
    assert.equal(ecrire.defautNom, 'exo.jqz');
    assert.equal(ecrire.sous, true);
    assert.deepEqual(hote.args('copier_medias'), [{ cheminFichier: '/d/exo2.jqz', medias: [], imageJmm: null }]);
  });

  test('a cancelled dialog answers null and copies nothing', async () => {
    brancherFactices();
    const hote = installerHote({ ecrire_fichier: null });
    assert.equal(await nouveauHp().enregistrer('jquiz', { titre: '' }, null, false), null);
    assert.deepEqual(hote.noms(), ['ecrire_fichier']);
    assert.equal(hote.args('ecrire_fichier')[0].defautNom, 'exercice.jqz');
  });

  test('a refused write and an unknown kind fail; the kind writer failing sends nothing', async () => {
    brancherFactices();
    let hote = installerHote({ ecrire_fichier: rejet('disque plein') });
    await assert.rejects(nouveauHp().enregistrer('jquiz', { titre: 'T' }, '/d/a.jqz'), (e) => e === 'disque plein');
    hote = installerHote({});
    await assert.rejects(nouveauHp().enregistrer('jxyz', { titre: 'T' }), /Type d'exercice inconnu : jxyz/);
    await assert.rejects(nouveauHp().secoursEcrire('jxyz', { titre: 'T' }, '/d/a'), /Type d'exercice inconnu/);
    assert.deepEqual(hote.appels, []);
  });
});

describe('enregistrer from the model\'s JSON text', () => {
  const json = (m) => new TextEncoder().encode(JSON.stringify(m));
  // The host's /envoi address: the bodies it got, each answered with a ticket, or refused.
  function envois({ statut = 200 } = {}) {
    const recus = [];
    const suivant = globalThis.fetch;
    globalThis.fetch = async (adresse, options = {}) => {
      if (adresse !== '/envoi') return suivant(adresse, options);
      // Sent gzipped, as the host reads it.
      assert.equal(options.headers['Content-Encoding'], 'gzip');
      const corps = gunzipSync(Buffer.from(await new Response(options.body).arrayBuffer()));
      recus.push({ methode: options.method, jeton: options.headers['X-Velmora-Depot'], corps: corps.toString('latin1') });
      return statut === 200 ? new Response(`ticket-${recus.length}`) : new Response('envoi : contenu trop volumineux', { status: statut });
    };
    return recus;
  }

  test('the file is written from the text, sent past the bridge with the secret, and the command names its ticket', async () => {
    brancherFactices();
    const hote = installerHote({ apercu_jeton: 'secret', ecrire_fichier: '/d/a.jqz', copier_medias: null, secours_ecrire: true });
    const recus = envois();
    const hp = nouveauHp();
    const pris = { titre: 'Leçon « é »', medias: [{ source: '/m/s.mp3', nom: 's.mp3' }] };
    // The model has moved on since its text was taken: the text is what is written.
    const vivant = { titre: 'plus tard', medias: [] };
    assert.equal(await hp.enregistrer('jquiz', vivant, null, false, json(pris)), '/d/a.jqz');
    await hp.secoursEcrire('jquiz', vivant, '/d/a.jqz', json({ titre: 'copie' }));
    assert.deepEqual(recus, [
      { methode: 'POST', jeton: 'secret', corps: '<okLeçon « é »' },
      { methode: 'POST', jeton: 'secret', corps: '<okcopie' },
    ]);
    assert.deepEqual(hote.appels, [
      { nom: 'apercu_jeton' },
      { nom: 'ecrire_fichier', args: { chemin: null, envoi: 'ticket-1', defautNom: 'Leçon « é ».jqz', filtre: 'jquiz (*.jqz)', ext: 'jqz', sous: false } },
      { nom: 'copier_medias', args: { cheminFichier: '/d/a.jqz', medias: [{ source: '/m/s.mp3', nom: 's.mp3', dossier: 'sounds' }], imageJmm: null } },
      // The secret is asked once.
      { nom: 'secours_ecrire', args: { chemin: '/d/a.jqz', envoi: 'ticket-2' } },
    ]);
  });

  test('a refused sending or no secret: the same text written here and sent as base64', async () => {
    brancherFactices();
    let hote = installerHote({ apercu_jeton: 'secret', ecrire_fichier: '/d/a.jqz', copier_medias: null });
    const recus = envois({ statut: 413 });
    assert.equal(await nouveauHp().enregistrer('jquiz', { titre: 'plus tard' }, '/d/a.jqz', false, json({ titre: 'Été' })), '/d/a.jqz');
    assert.equal(recus.length, 1);
    assert.equal(hote.args('ecrire_fichier')[0].contenuB64, b64('<okÉté'));
    assert.equal(hote.args('ecrire_fichier')[0].envoi, undefined);

    hote = installerHote({ apercu_jeton: rejet('hors fenêtre'), secours_ecrire: true });
    await nouveauHp().secoursEcrire('jquiz', { titre: 'plus tard' }, '/d/a.jqz', json({ titre: 'Été' }));
    assert.deepEqual(hote.args('secours_ecrire'), [{ chemin: '/d/a.jqz', contenuB64: b64('<okÉté') }]);
  });
});

describe('lire and ouvrir', () => {
  test('lire answers the model, or {erreur} with the bare name and the reason, never rejecting', async () => {
    brancherFactices();
    const hote = installerHote({
      remettre_fichier: ({ chemin }) => remise(chemin.endsWith('bon.jqz') ? '<okQuiz' : 'autre'),
      log_erreur: null,
    });
    const hp = nouveauHp();
    assert.deepEqual(await hp.lire('jquiz', '/d/bon.jqz'), {
      modele: { titre: 'Quiz', type: 'jquiz' },
      chemin: '/d/bon.jqz',
    });
    // The reader failed: a sentence naming the file and its kind; its own words in the journal.
    assert.deepEqual(await hp.lire('jquiz', 'C:\\d\\mauvais.jqz'), {
      erreur: "« mauvais.jqz » n'est pas un fichier VQuiz lisible : il est peut-être abîmé ou d'une autre version.",
    });
    assert.equal(hote.args('log_erreur')[0].erreur, 'fichier illisible');
    assert.match((await hp.lire('jxyz', '/d/bon.jqz')).erreur, /^Impossible d'ouvrir « bon.jqz » : Type d'exercice/);
    // The host refused: its reason, without the file name it put in front.
    const refus = [
      ['fichier non autorisé', 'fichier non autorisé'],
      ["x.jqz : ce n'est pas un fichier ordinaire.", "ce n'est pas un fichier ordinaire."],
      ['x.jqz : le fichier dépasse 64 Mo.', 'le fichier dépasse 64 Mo.'],
    ];
    for (const [texte, raison] of refus) {
      installerHote({ remettre_fichier: rejet(texte) });
      assert.deepEqual(await hp.lire('jquiz', '/d/x.jqz'), { erreur: `Impossible d'ouvrir « x.jqz » : ${raison}` });
    }
  });

  test('lire takes the bytes at the address the host answers, gzipped, once; a failed fetch is told', async () => {
    brancherFactices();
    const hp = nouveauHp();
    // Bytes of every value, as the file holds them: nothing is changed on the way.
    const octets = Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * 7919) % 256));
    let recus;
    brancherFactices({ TYPES: { jquiz: { nom: 'VQuiz', lire: (o) => { recus = Buffer.from(o); return { titre: 'Q' }; } } } });
    installerHote({ remettre_fichier: remise(octets) });
    assert.deepEqual(await hp.lire('jquiz', '/d/x.jqz'), { modele: { titre: 'Q' }, chemin: '/d/x.jqz' });
    assert.ok(recus.equals(octets));
    // The address gone (taken already, expired), a server error, bytes that are not gzip.
    const interrompue = "Impossible d'ouvrir « x.jqz » : la lecture du fichier a été interrompue.";
    for (const reponse of [remise('<okQ', { statut: 404, corps: 'remise introuvable' }), remise('<okQ', { statut: 500 }),
      remise('<okQ', { corps: Buffer.from('<okQ pas compressé') })]) {
      installerHote({ remettre_fichier: reponse });
      assert.deepEqual(await hp.lire('jquiz', '/d/x.jqz'), { erreur: interrompue });
    }
  });

  // The editor's first script asks for the file its address names while the page loads; the
  // bytes may well have come before the editor starts reading.
  const demanderAvant = (chemin) => {
    window.location = { search: `?f=${encodeURIComponent(chemin)}` };
    demanderFichierAvance(window);
    return new Promise((r) => setTimeout(r, 0));
  };

  test('the file asked for while the page loads is read once, from that request, by its own reading only', async () => {
    const octets = Buffer.from(Array.from({ length: 5000 }, (_, i) => (i * 31) % 256));
    let recus = [];
    brancherFactices({ TYPES: { jquiz: { nom: 'VQuiz', lire: (o) => { recus.push(Buffer.from(o)); return { titre: 'Q' }; } } } });
    const hp = nouveauHp();
    const chemin = '/d/été 2&3.jqz';
    const hote = installerHote({ remettre_fichier: remise(octets) });
    await demanderAvant(chemin);
    assert.deepEqual(hote.appels, [{ nom: 'remettre_fichier', args: { chemin } }]);
    // Another file is asked for anew; the early request waits for its own.
    assert.deepEqual(await hp.lire('jquiz', '/d/autre.jqz'), { modele: { titre: 'Q' }, chemin: '/d/autre.jqz' });
    assert.equal(hote.args('remettre_fichier').length, 2);
    assert.deepEqual(await hp.lire('jquiz', chemin), { modele: { titre: 'Q' }, chemin });
    assert.equal(hote.args('remettre_fichier').length, 2);
    assert.ok(recus.at(-1).equals(octets));
    // Taken once: reading the file again asks the host again.
    assert.deepEqual(await hp.lire('jquiz', chemin), { modele: { titre: 'Q' }, chemin });
    assert.deepEqual(hote.args('remettre_fichier').at(-1), { chemin });
    assert.equal(hote.args('remettre_fichier').length, 3);
  });

  test('the early request inflates the bytes by itself as they come, before any reading asks', async () => {
    const octets = Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * 7919) % 256));
    for (const prepare of [false, true]) {
      const hote = installerHote({ remettre_fichier: remise(octets) });
      if (prepare) window.__VM_REMISE = { chemin: '/d/x.jqz', adresse: hote.preparer(remise(octets)) };
      await demanderAvant('/d/x.jqz');
      const demande = prendreDemandeAvance('/d/x.jqz');
      assert.ok(Buffer.from(await demande.octets).equals(octets));
    }
  });

  test('an early request ends as the reading would have: refusals, lost or damaged bytes', async () => {
    brancherFactices();
    const perdues = [];
    const noter = (e) => perdues.push(e);
    process.on('unhandledRejection', noter);
    try {
      for (const reponse of [remise('<okQ'), rejet("x.jqz : ce n'est pas un fichier ordinaire."),
        remise('<okQ', { statut: 404, corps: 'remise introuvable' }), remise('<okQ', { corps: Buffer.from('<okQ pas gzip') }),
        remise('illisible')]) {
        installerHote({ remettre_fichier: reponse });
        const sans = await nouveauHp().lire('jquiz', '/d/x.jqz');
        installerHote({ remettre_fichier: reponse });
        await demanderAvant('/d/x.jqz');
        assert.deepEqual(await nouveauHp().lire('jquiz', '/d/x.jqz'), sans);
        // Prepared by the host with the window; a refusal is never prepared, the page asks.
        const hote = installerHote({ remettre_fichier: reponse });
        if (Object.hasOwn(reponse, 'remise')) window.__VM_REMISE = { chemin: '/d/x.jqz', adresse: hote.preparer(reponse) };
        await demanderAvant('/d/x.jqz');
        assert.deepEqual(await nouveauHp().lire('jquiz', '/d/x.jqz'), sans);
      }
      // Refused and never taken (the page stopped first): nothing is left unhandled.
      installerHote({ remettre_fichier: rejet('x.jqz : introuvable.') });
      await demanderAvant('/d/x.jqz');
      await new Promise((r) => setTimeout(r, 10));
      assert.deepEqual(perdues, []);
    } finally {
      process.off('unhandledRejection', noter);
    }
  });

  // The host read the file while it built the window and gave the page its address.
  const demanderPrepare = (chemin, preparee) => {
    window.__VM_REMISE = preparee;
    return demanderAvant(chemin);
  };

  test('a file the host prepared with the window is fetched at once, without a command, and only by its reading', async () => {
    const octets = Buffer.from(Array.from({ length: 5000 }, (_, i) => (i * 13) % 256));
    let recus = [];
    brancherFactices({ TYPES: { jquiz: { nom: 'VQuiz', lire: (o) => { recus.push(Buffer.from(o)); return { titre: 'Q' }; } } } });
    const chemin = '/d/été 2&3.jqz';
    const hote = installerHote({ remettre_fichier: remise('<okQ') });
    await demanderPrepare(chemin, { chemin, adresse: hote.preparer(remise(octets)) });
    assert.deepEqual(hote.appels, []);
    // Out of the page's reach once taken.
    assert.equal(Object.hasOwn(window, '__VM_REMISE'), false);
    assert.deepEqual(await nouveauHp().lire('jquiz', chemin), { modele: { titre: 'Q' }, chemin });
    assert.deepEqual(hote.appels, []);
    assert.ok(recus[0].equals(octets));
    // Read again: asked anew, as any later reading.
    await nouveauHp().lire('jquiz', chemin);
    assert.deepEqual(hote.args('remettre_fichier'), [{ chemin }]);
  });

  test('a prepared address that is spent, expired, unreachable, for another file or malformed is asked for anew', async () => {
    const chemin = '/d/x.jqz';
    const cas = [
      // what the page finds, given the fake host
      ['spent by a first load of the page', (hote) => {
        const adresse = hote.preparer(remise('<okQ'));
        fetch(adresse);
        return { chemin, adresse };
      }],
      ['expired, unknown to the host', () => ({ chemin, adresse: 'velmora://localhost/remise/vm-0/0123456789abcdef0123456789abcdef' })],
      ['refused by the scheme', (hote) => ({ chemin, adresse: hote.preparer(remise('<okQ', { statut: 500 })) })],
      ['unreachable', () => ({ chemin, adresse: 'http://127.0.0.1:1/' })],
      ['for another file', (hote) => ({ chemin: '/d/autre.jqz', adresse: hote.preparer(remise('<okQ')) })],
      ['without its address', () => ({ chemin })],
    ];
    for (const [nom, preparee] of cas) {
      brancherFactices();
      // Other bytes than any prepared ones: the reading must show the command's.
      const hote = installerHote({ remettre_fichier: remise('<okQuiz') });
      await demanderPrepare(chemin, preparee(hote));
      assert.deepEqual(await nouveauHp().lire('jquiz', chemin), { modele: { titre: 'Quiz', type: 'jquiz' }, chemin }, nom);
      assert.deepEqual(hote.args('remettre_fichier'), [{ chemin }], nom);
    }
  });

  // A file of another kind picked in an editor opens in its own kind's editor; the calling
  // editor gets {ailleurs} and reads nothing.
  test('ouvrir: a file of another kind opens in its own editor', async () => {
    const cas = [
      // editor kind, chosen file, its content, kind of the editor it opens in (null: read here)
      ['jmm', '/d/Frise é Moyen Âge.jtl', '<okFrise', 'jtl'],
      ['jcross', '/d/oral.jsk', '<okOral', 'jspeak'],
      ['jmatch', '/d/carte.jmt', '<okC<!--variante-affichage:jmm-->', 'jmm'],
      ['jmm', '/d/paires.jmt', '<okPaires', 'jmatch'],
      ['jquiz', '/d/unite.vmu', 'VMU{}', 'quellan'],
      ['jmm', '/d/carte.jmt', '<okC<!--variante-affichage:jmm-->', null],
      ['jquiz', '/d/sans-extension', '<okQ', null],
    ];
    for (const [type, chemin, contenu, autre] of cas) {
      brancherFactices();
      const hote = installerHote({ ouvrir_dialogue: chemin, remettre_fichier: remise(contenu), ouvrir_editeur_fichier: null });
      const lu = await nouveauHp().ouvrir(type);
      const suite = [
        { nom: 'ouvrir_dialogue', args: { typeExo: type } },
        { nom: 'remettre_fichier', args: { chemin } },
      ];
      if (autre) {
        assert.deepEqual(lu, { ailleurs: autre, chemin }, chemin);
        suite.push({ nom: 'ouvrir_editeur_fichier', args: { typeExo: autre, chemin } });
      } else {
        assert.equal(lu.chemin, chemin, chemin);
        assert.equal(lu.modele.type, type, chemin);
      }
      assert.deepEqual(hote.appels, suite, chemin);
    }
  });

  test('a page whose address names no file asks for nothing ahead', async () => {
    for (const search of ['', '?f=', '?g=/d/x.jqz']) {
      const hote = installerHote({ remettre_fichier: remise('<okQ') });
      window.location = { search };
      demanderFichierAvance(window);
      assert.deepEqual(hote.appels, []);
    }
  });

  test('ouvrir: dialog of the kind then read; cancelled answers null', async () => {
    brancherFactices();
    let hote = installerHote({ ouvrir_dialogue: '/d/q.jcl', remettre_fichier: remise('<okGap') });
    assert.deepEqual(await nouveauHp().ouvrir('jcloze'), { modele: { titre: 'Gap', type: 'jcloze' }, chemin: '/d/q.jcl' });
    assert.deepEqual(hote.appels, [
      { nom: 'ouvrir_dialogue', args: { typeExo: 'jcloze' } },
      { nom: 'remettre_fichier', args: { chemin: '/d/q.jcl' } },
    ]);
    hote = installerHote({ ouvrir_dialogue: null });
    assert.equal(await nouveauHp().ouvrir('jcloze'), null);
    assert.deepEqual(hote.noms(), ['ouvrir_dialogue']);
  });
});

test('autosave members', async () => {
  brancherFactices();
  const hote = installerHote({
    secours_ecrire: true,
    secours_effacer: true,
    secours_info: ({ chemin }) => (chemin === '/d/a.jqz' ? { chemin: '/d/a.jqz.bak', ms: 0 } : null),
  });
  const hp = nouveauHp();
  assert.equal(await hp.secoursEcrire('jquiz', { titre: 'Q' }, '/d/a.jqz'), undefined);
  assert.equal(await hp.secoursEffacer('/d/a.jqz'), undefined);
  // The date in the interface language, whatever the system's locale.
  assert.deepEqual(await hp.secoursInfo('/d/a.jqz'), { chemin: '/d/a.jqz.bak', date: new Date(0).toLocaleString('fr') });
  assert.match((await hp.secoursInfo('/d/a.jqz')).date, /^\d{2}\/\d{2}\/\d{4} \d{2}:\d{2}:\d{2}$/);
  globalThis.VM_LANGUE = { langue: () => 'de' };
  try {
    assert.match((await hp.secoursInfo('/d/a.jqz')).date, /^\d{1,2}\.\d{1,2}\.\d{4}, \d{2}:\d{2}:\d{2}$/);
  } finally {
    delete globalThis.VM_LANGUE;
  }
  assert.equal(await hp.secoursInfo('/d/b.jqz'), null);
  assert.deepEqual(hote.appels.slice(0, 2), [
    { nom: 'secours_ecrire', args: { chemin: '/d/a.jqz', contenuB64: b64('<okQ') } },
    { nom: 'secours_effacer', args: { chemin: '/d/a.jqz' } },
  ]);
});

test('simple members send their command with the exact arguments and answer as the host says', async () => {
  brancherFactices();
  const hote = installerHote({
    ouvrir_manuel: null,
    montrer_accueil: null,
    titre: null,
    etat_modifie: null,
    document_ouvert: null,
    fermer_fenetre: null,
    info: null,
    confirmer: true,
    exo_existe: null,
    choisir_image: ({ pourJmm }) => ({ nom: pourJmm ? 'Carte.PNG' : 'carte.png' }),
    choisir_son: null,
    choisir_video: { nom: 'v.mp4', source: '/v.mp4' },
    parcourir_page: 'page.htm',
    recents_lire: [{ chemin: '/a.jqz', nom: 'a.jqz', type: 'jquiz', date: 1 }],
    recents_supprimer: null,
    recents_vider: null,
    choisir_langue: null,
  });
  const hp = nouveauHp();
  const cas = [
    [() => hp.manuel(), undefined, 'ouvrir_manuel', undefined],
    [() => hp.accueil(), undefined, 'montrer_accueil', undefined],
    [() => hp.titre(12), undefined, 'titre', { titre: '12' }],
    [() => hp.etatModifie('oui'), undefined, 'etat_modifie', { modifie: true }],
    [() => hp.etatModifie(0), undefined, 'etat_modifie', { modifie: false }],
    [() => hp.documentOuvert('/d/été.jqz'), undefined, 'document_ouvert', { chemin: '/d/été.jqz' }],
    [() => hp.documentOuvert(null), undefined, 'document_ouvert', { chemin: '' }],
    [() => hp.fermer(), undefined, 'fermer_fenetre', undefined],
    [() => hp.info('Bonjour'), true, 'info', { texte: 'Bonjour' }],
    [() => hp.confirmer('Sûr ?'), true, 'confirmer', { texte: 'Sûr ?', opts: null }],
    [() => hp.confirmer('Sûr ?', { titre: 'VMix', sansIcone: true }), true, 'confirmer', { texte: 'Sûr ?', opts: { titre: 'VMix', sansIcone: true } }],
    [() => hp.existe('/loin/a.jqz'), null, 'exo_existe', { chemin: '/loin/a.jqz' }],
    [() => hp.imageChoisir(), { nom: 'carte.png' }, 'choisir_image', { pourJmm: false }],
    [() => hp.jmmChoisirImage(), { nom: 'Carte.PNG' }, 'choisir_image', { pourJmm: true }],
    [() => hp.sonChoisir(), null, 'choisir_son', undefined],
    [() => hp.videoChoisir(), { nom: 'v.mp4', source: '/v.mp4' }, 'choisir_video', undefined],
    [() => hp.parcourirPage(''), 'page.htm', 'parcourir_page', { cheminExercice: null }],
    [() => hp.parcourirPage('/d/a.jqz'), 'page.htm', 'parcourir_page', { cheminExercice: '/d/a.jqz' }],
    [() => hp.fichiersRecentsObtenirListe(), [{ chemin: '/a.jqz', nom: 'a.jqz', type: 'jquiz', date: 1 }], 'recents_lire', undefined],
    [() => hp.fichiersRecentsSupprimer(), true, 'recents_supprimer', { chemin: '' }],
    [() => hp.fichiersRecentsVider(), true, 'recents_vider', undefined],
    [() => hp.choisirLangue('de'), undefined, 'choisir_langue', { code: 'de' }],
  ];
  for (const [appel, reponse, nom, args] of cas) {
    hote.appels.length = 0;
    assert.deepEqual(await appel(), reponse, nom);
    assert.deepEqual(hote.appels, [args === undefined ? { nom } : { nom, args }], nom);
  }
});

test('fichiersRecentsOuvrir: true only when the host opened it, null otherwise', async () => {
  const reponses = [[true, true], [false, null], [rejet('fichier absent de la liste des fichiers récents'), null]];
  for (const [reponse, attendu] of reponses) {
    const hote = installerHote({ recents_ouvrir: reponse });
    assert.equal(await nouveauHp().fichiersRecentsOuvrir('/d/a.jqz'), attendu);
    assert.deepEqual(hote.args('recents_ouvrir'), [{ chemin: '/d/a.jqz' }]);
  }
});

describe('jmmChargerImage', () => {
  const cas = [
    // exercise path, picture name, picture path read, MIME type
    ['/d/carte.jmt', 'img/carte.SVG', '/d/carte.SVG', 'image/svg+xml'],
    ['C:\\d\\carte.jmt', 'carte.JPEG', 'C:\\d\\carte.JPEG', 'image/jpeg'],
    ['/d/carte.jmt', 'carte.tiff', '/d/carte.tiff', 'image/png'],
    ['/d/carte.jmt', 'carte', '/d/carte', 'image/png'],
    ['/d/carte.jmt', 'c.webp', '/d/c.webp', 'image/webp'],
  ];
  for (const [chemin, nom, source, mime] of cas) {
    test(`${chemin} + ${nom}`, async () => {
      const hote = installerHote({ lire_base64: 'QUJD' });
      assert.deepEqual(await nouveauHp().jmmChargerImage(chemin, nom), {
        nom: nom.split('/').pop(),
        source: source,
        dataUrl: `data:${mime};base64,QUJD`,
      });
      assert.deepEqual(hote.args('lire_base64'), [{ chemin: source }]);
    });
  }

  test('no command for a missing argument or a content: path; a refused read answers null', async () => {
    let hote = installerHote({ lire_base64: 'QUJD' });
    const hp = nouveauHp();
    for (const [chemin, nom] of [['', 'a.png'], ['/d/a.jmt', ''], [undefined, 'a.png'], ['CONTENT://x/a.jmt', 'a.png']]) {
      assert.equal(await hp.jmmChargerImage(chemin, nom), null);
    }
    assert.deepEqual(hote.appels, []);
    hote = installerHote({ lire_base64: rejet('non autorisé') });
    assert.equal(await hp.jmmChargerImage('/d/a.jmt', 'a.png'), null);
  });
});

describe('imageCitee', () => {
  test('asks the host for the picture below the exercise, typed by its name', async () => {
    for (const [nom, mime] of [['images/chat.JPG', 'image/jpeg'], ['Médias/plan', 'image/png'], ['../x/c.svg', 'image/svg+xml']]) {
      const hote = installerHote({ lire_image_exercice: 'QUJD' });
      assert.deepEqual(await nouveauHp().imageCitee('/d/exo.jqz', nom), { dataUrl: `data:${mime};base64,QUJD` });
      assert.deepEqual(hote.args('lire_image_exercice'), [{ exercice: '/d/exo.jqz', nom }]);
    }
  });

  test('no command without an exercise, a name or for a content: path; a refused read answers null', async () => {
    let hote = installerHote({ lire_image_exercice: 'QUJD' });
    const hp = nouveauHp();
    for (const [chemin, nom] of [['', 'a.png'], ['/d/a.jqz', ''], [null, 'a.png'], ['Content://x/a.jqz', 'a.png']]) {
      assert.equal(await hp.imageCitee(chemin, nom), null);
    }
    assert.deepEqual(hote.appels, []);
    hote = installerHote({ lire_image_exercice: rejet('images/a.png : fichier hors du dossier de l’exercice') });
    assert.equal(await hp.imageCitee('/d/a.jqz', 'images/a.png'), null);
  });
});

describe('configuration members', () => {
  function defautsFactices(fs) {
    const ecrits = [];
    return {
      ecrits,
      lireCfg(chemin) {
        const texte = fs.readFileSync(chemin, 'latin1');
        if (texte.length > 20) throw new Error('Fichier de configuration trop volumineux (max: 1Mo)');
        return { jmatch: { t: `jmatch de ${texte}` }, jquiz: { t: 'jquiz' }, global: { g: texte } };
      },
      ecrireCfg(chemin, section, dico, global) {
        ecrits.push([chemin, section, dico, global]);
        fs.writeFileSync(chemin, Buffer.from(`<cfg ${section}/>`));
      },
    };
  }

  function brancherCfg() {
    const { fs } = brancherFactices();
    const Defauts = defautsFactices(fs);
    brancherFactices({ fs, Defauts });
    return { fs, Defauts };
  }

  test('cfgCharger reads the chosen file through /tmp/charge.cfg and answers the kind section', async () => {
    const deps = brancherCfg();
    const hote = installerHote({ choisir_fichier_cfg: '/c/mon.cfg', lire_base64: b64('court') });
    assert.deepEqual(await nouveauHp().cfgCharger('jmm'), {
      chemin: '/c/mon.cfg',
      sec: { t: 'jmatch de court' },
      g: { g: 'court' },
    });
    assert.deepEqual(hote.appels, [{ nom: 'choisir_fichier_cfg' }, { nom: 'lire_base64', args: { chemin: '/c/mon.cfg' } }]);
    assert.equal(deps.fs.readFileSync('/tmp/charge.cfg', 'latin1'), 'court');
  });

  test('cfgCharger: cancelled answers null; a too large file fails with the engine text', async () => {
    const deps = brancherCfg();
    let hote = installerHote({ choisir_fichier_cfg: null });
    assert.equal(await nouveauHp().cfgCharger('jquiz'), null);
    assert.deepEqual(hote.noms(), ['choisir_fichier_cfg']);
    hote = installerHote({ choisir_fichier_cfg: '/c/gros.cfg', lire_base64: b64('x'.repeat(40)) });
    await assert.rejects(nouveauHp().cfgCharger('jquiz'), /Fichier de configuration trop volumineux \(max: 1Mo\)/);
  });

  const cas = [
    // exporter, host answer of enregistrer_texte, expected label, commands
    [false, undefined, 'Votre ordinateur (english8.cfg)', ['cfg_ecrire']],
    [true, '/exp/english8.cfg', '/exp/english8.cfg', ['cfg_ecrire', 'enregistrer_texte']],
    [true, null, 'english8.cfg', ['cfg_ecrire', 'enregistrer_texte']],
  ];
  for (const [exporter, reponse, libelle, noms] of cas) {
    test(`cfgEnregistrer exporter=${exporter} answer=${reponse}`, async () => {
      const { Defauts } = brancherCfg();
      const hote = installerHote({ cfg_ecrire: null, enregistrer_texte: reponse });
      const sec = { a: '1' };
      const g = { b: '2' };
      assert.equal(await nouveauHp().cfgEnregistrer('jmm', sec, g, 'ignoré', exporter), libelle);
      assert.deepEqual(Defauts.ecrits, [['/user/english8.cfg', 'jmatch', sec, g]]);
      assert.deepEqual(hote.noms(), noms);
      const contenuB64 = b64('<cfg jmatch/>');
      assert.deepEqual(hote.args('cfg_ecrire'), [{ contenuB64 }]);
      if (exporter) assert.deepEqual(hote.args('enregistrer_texte'), [{ contenuB64, defautNom: 'english8.cfg' }]);
    });
  }

  test('cfgEnregistrer: a refused host copy fails after the page copy was stored', async () => {
    const deps = brancherCfg();
    const hote = installerHote({ cfg_ecrire: rejet('dossier de données introuvable') });
    await assert.rejects(nouveauHp().cfgEnregistrer('jquiz', {}, {}, '', true), (e) => e === 'dossier de données introuvable');
    assert.equal(deps.fs.readFileSync('/user/english8.cfg', 'latin1'), '<cfg jquiz/>');
    assert.deepEqual(hote.noms(), ['cfg_ecrire']);
  });

  test('cfgChemin, cfgLangues and cfgLangue answer locally', async () => {
    const appels = [];
    brancherFactices({
      langues: {
        LISTE: [['fr', 'Français'], ['de', 'Deutsch']],
        textesEleves: (code, section) => (appels.push([code, section]), { sec: {}, g: {}, defauts: {} }),
      },
    });
    const hote = installerHote({});
    const hp = nouveauHp();
    assert.equal(await hp.cfgChemin(), 'Votre ordinateur (english8.cfg)');
    assert.deepEqual(await hp.cfgLangues(), [['fr', 'Français'], ['de', 'Deutsch']]);
    assert.deepEqual(await hp.cfgLangue('jmm', 'de'), { sec: {}, g: {}, defauts: {} });
    assert.deepEqual(appels, [['de', 'jmatch']]);
    assert.deepEqual(hote.appels, []);
  });
});

test('outside Velmora every command-sending member rejects with the sentence naming its command', async () => {
  brancherFactices();
  globalThis.window = {};
  const hp = nouveauHp();
  const cas = [
    [() => hp.ouvrirEditeur('jquiz'), 'ouvrir_editeur'],
    [() => hp.ouvrirFichier(), 'choisir_fichier_exercice'],
    [() => hp.manuel(), 'ouvrir_manuel'],
    [() => hp.titre('x'), 'titre'],
    [() => hp.info('x'), 'info'],
    [() => hp.ouvrir('jquiz'), 'ouvrir_dialogue'],
    [() => hp.enregistrer('jquiz', { titre: 'x' }), 'ecrire_fichier'],
    [() => hp.existe('/a'), 'exo_existe'],
    [() => hp.imageChoisir(), 'choisir_image'],
    [() => hp.fichiersRecentsObtenirListe(), 'recents_lire'],
    [() => hp.cfgCharger('jquiz'), 'choisir_fichier_cfg'],
  ];
  for (const [appel, nom] of cas) {
    await assert.rejects(appel(), (e) => typeof e === 'string' && e.endsWith(` : ${nom}`), nom);
  }
  // Members that catch keep their own answers.
  assert.match((await hp.lire('jquiz', '/d/a.jqz')).erreur, /^Impossible d'ouvrir « a.jqz » : .* : remettre_fichier$/);
  assert.equal(await hp.fichiersRecentsOuvrir('/d/a.jqz'), null);
  assert.equal(await hp.jmmChargerImage('/d/a.jmt', 'a.png'), null);
  assert.equal(await hp.imageCitee('/d/a.jmt', 'images/a.png'), null);
});
