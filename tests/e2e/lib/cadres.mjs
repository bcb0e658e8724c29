// The preview frames of an editor page, reached through the inspector.
import { attendreQue } from './pilote.mjs';

// The inspector's id of the frame `idElement` once it shows a preview address, and its newest
// script context (a frame keeps its id across the pages it loads). Where the host shows the
// frame's page in a view of its own laid over it (the live and the page previews), that view's
// page instead, once it shows a preview: dansCadre evaluates there alike.
export async function cadreApercu(page, idElement) {
  if (await page.evaluer(`!!(window.hp && hp.apercuVue) && ${JSON.stringify(VUES)}.includes(${JSON.stringify(idElement)})`)) {
    return { vue: await vueApercu(page, { cadre: idElement }) };
  }
  const src = await attendreQue(() => page.evaluer(`(document.getElementById(${JSON.stringify(idElement)})?.src ?? '').includes('/apercu/') &&
    document.getElementById(${JSON.stringify(idElement)}).src`), { delai: 30000, message: `${idElement} chargé` });
  await page.cadres();
  const id = await attendreQue(async () => {
    const arbre = (await page.envoyer('Page.getResourceTree', {})).frameTree;
    return (arbre.childFrames ?? []).find((c) => c.frame.url === src)?.frame.id;
  }, { delai: 30000, message: `cadre de ${idElement}` });
  return attendreQue(() => page.contextes.filter((c) => c.frameId === id && c.type === 'normal').at(-1)?.id,
    { delai: 30000, message: `contexte de ${idElement}` });
}

// The frames whose page the host shows in a view of its own.
const VUES = ['apercu-live-cadre', 'apercu-cadre'];

// The own view of a preview (the live one unless `cadre` names another), once it shows a
// preview page (the tests open one editor with such a preview at a time). A long exercise's
// first page can take minutes on a busy machine.
export function vueApercu(page, { delai = 60000, cadre = 'apercu-live-cadre' } = {}) {
  return page.velmora.page(`/${cadre}?`, { delai });
}

// Evaluates in a frame's script context, as Page.evaluer does in the page's; in the page of a
// preview's own view, as Page.evaluer does there.
export async function dansCadre(page, contexte, expression) {
  if (contexte && typeof contexte === 'object') return contexte.vue.evaluer(expression);
  return page.evaluer(expression, { contexte });
}
