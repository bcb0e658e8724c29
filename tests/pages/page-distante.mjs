// A page in Firefox or WebKitGTK driven through its W3C WebDriver, behind the few calls of
// playwright's Page that the cross-engine pupil paths use: goto, evaluate, waitForFunction,
// click and keyboard. Clicks and keys are real input actions, the same in every engine.

// W3C WebDriver key values of the keys the paths press.
const TOUCHES = {
  Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Space: ' ', Backspace: '\uE003',
  Shift: '\uE008', Control: '\uE009',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
const touche = (nom) => TOUCHES[nom] ?? nom;
const NOMS = Object.fromEntries(Object.entries(TOUCHES).map(([nom, v]) => [v, nom]));

// A key, or a chord such as "Shift+Tab", as one key action source.
export function actionsTouches(chord) {
  const noms = chord.split('+').map(touche);
  return [{
    type: 'key', id: 'clavier',
    actions: [...noms.map((value) => ({ type: 'keyDown', value })), ...noms.reverse().map((value) => ({ type: 'keyUp', value }))],
  }];
}

// The function runs in the page on one JSON argument and answers JSON, so that every
// engine hands values back the same way; a thrown error comes back as text.
export const sourceAppel = (fn) => `async (a) => {
  try { const v = await (${fn.toString()})(JSON.parse(a)); return JSON.stringify({ v: v === undefined ? null : v }); }
  catch (e) { return JSON.stringify({ e: String((e && e.stack) || e) }); }
}`;

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// `transport`: { naviguer(url), appeler(source, argumentJson) -> text, actions(sources), fermer() }.
export class PageDistante {
  constructor(transport) {
    this.transport = transport;
    this.keyboard = {
      press: (chord) => this.transport.actions(actionsTouches(chord)),
      type: async (texte) => {
        for (const c of texte) await this.transport.actions(actionsTouches(c));
      },
    };
  }

  goto(url) {
    return this.transport.naviguer(url);
  }

  async evaluate(fn, arg) {
    const r = JSON.parse(await this.transport.appeler(sourceAppel(fn), JSON.stringify(arg ?? null)));
    if ('e' in r) throw new Error(r.e);
    return r.v;
  }

  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const fin = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(fn, arg);
      if (v) return v;
      if (Date.now() > fin) throw new Error(`waitForFunction: nothing after ${timeout} ms: ${fn}`);
      await pause(100);
    }
  }

  // A mouse click in the middle of the element, aimed as a pupil aims (see viser).
  async click(selecteur) {
    const p = await this.viser(selecteur);
    await this.transport.actions([{
      type: 'pointer', id: 'souris', parameters: { pointerType: 'mouse' },
      actions: [
        { type: 'pointerMove', x: p.x, y: p.y, origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 },
      ],
    }]);
  }

  // A mouse drag from the middle of one element to the middle of the other, moved by steps.
  async dragAndDrop(de, vers) {
    const a = await this.viser(de);
    const b = await this.viser(vers, false);
    await this.transport.actions([{
      type: 'pointer', id: 'souris', parameters: { pointerType: 'mouse' },
      actions: [
        { type: 'pointerMove', x: a.x, y: a.y, origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerMove', x: a.x + 12, y: a.y + 12, origin: 'viewport', duration: 50 },
        { type: 'pointerMove', x: b.x, y: b.y, origin: 'viewport', duration: 200 },
        { type: 'pointerUp', button: 0 },
      ],
    }]);
  }

  // The middle of the element in the window once it stands still (the same place two frames
  // apart), brought into view first unless `amener` is false.
  viser(selecteur, amener = true) {
    return this.waitForFunction(async ([s, amener]) => {
      const el = document.querySelector(s);
      if (!el) return null;
      if (amener) el.scrollIntoView({ block: 'center', inline: 'center' });
      const mesure = () => {
        const r = el.getBoundingClientRect();
        return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2), w: r.width, h: r.height };
      };
      const avant = mesure();
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const apres = mesure();
      const immobile = avant.x === apres.x && avant.y === apres.y && avant.w === apres.w && avant.h === apres.h;
      return immobile && apres.w > 0 && apres.h > 0 ? apres : null;
    }, [selecteur, amener]);
  }

  fermer() {
    return this.transport.fermer();
  }
}

// A playwright page behind the same calls, its input replayed from the same actions, so
// that Chromium is driven exactly as the other two.
export function pageChromium(page) {
  return new PageDistante({
    naviguer: (url) => page.goto(url),
    appeler: (source, argument) => page.evaluate(([s, a]) => (0, eval)(`(${s})`)(a), [source, argument]),
    actions: async (sources) => {
      for (const { actions } of sources) {
        for (const a of actions) {
          if (a.type === 'pointerMove') await page.mouse.move(a.x, a.y, { steps: Math.max(1, Math.round(a.duration / 16)) });
          if (a.type === 'pointerDown') await page.mouse.down();
          if (a.type === 'pointerUp') await page.mouse.up();
          if (a.type === 'keyDown') await page.keyboard.down(NOMS[a.value] ?? a.value);
          if (a.type === 'keyUp') await page.keyboard.up(NOMS[a.value] ?? a.value);
        }
      }
    },
    fermer: () => page.close(),
  });
}
