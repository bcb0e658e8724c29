// SCORM manifests, their identifier and escaping, and the SCORM 2004 bridge: the page's twin
// of the host module, giving the same text, so that a package built in a page (a unit) is
// the one the host would have built.
import { fs } from './dependances.js';
import { crc32, utf8, fabriquerZip, HORODATAGE_FIXE } from './zip.js';

export const CHEMIN_PONT_2004 = '/moteur/scorm/pont-2004.js';

// "2004" exactly selects SCORM 2004; anything else, or nothing, SCORM 1.2.
export const est2004 = (version) => version !== undefined && version !== null && String(version) === '2004';

// "VELMORA-" and the CRC-32 of "a|b" as 8 upper-case hexadecimal digits.
export function identifiant(a, b) {
  return 'VELMORA-' + crc32(utf8(`${a}|${b}`)).toString(16).toUpperCase().padStart(8, '0');
}

const ENTITES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

// Element content and attribute values: the five entities; the characters XML 1.0 forbids
// dropped, a lone surrogate made U+FFFD as its UTF-8 would be.
export function echapperXml(texte) {
  return String(texte)
    .replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD')
    // eslint-disable-next-line no-control-regex
    .replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, '')
    .replace(/[&<>"']/g, (c) => ENTITES[c]);
}

const ESPACES = {
  '1.2': {
    cp: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2',
    adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
    xsdCp: 'imscp_rootv1p1p2.xsd',
    xsdAdlcp: 'adlcp_rootv1p2.xsd',
    schemaversion: '1.2',
    attributType: 'adlcp:scormtype',
  },
  2004: {
    cp: 'http://www.imsglobal.org/xsd/imscp_v1p1',
    adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3',
    xsdCp: 'imscp_v1p1.xsd',
    xsdAdlcp: 'adlcp_v1p3.xsd',
    schemaversion: '2004 4th Edition',
    attributType: 'adlcp:scormType',
  },
};
const espaces = (version) => ESPACES[est2004(version) ? 2004 : '1.2'];

// The resource attribute naming a SCO or an asset, spelled as the version spells it.
export const attributTypeScorm = (version) => espaces(version).attributType;

// Lines 1 to 10 of a manifest, each ended by a line feed.
export function enteteManifeste(version, id) {
  const e = espaces(version);
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<manifest identifier="${id}" version="1.0"`,
    `  xmlns="${e.cp}"`,
    `  xmlns:adlcp="${e.adlcp}"`,
    '  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"',
    `  xsi:schemaLocation="${e.cp} ${e.xsdCp} ${e.adlcp} ${e.xsdAdlcp}">`,
    '  <metadata>',
    '    <schema>ADL SCORM</schema>',
    `    <schemaversion>${e.schemaversion}</schemaversion>`,
    '  </metadata>',
    '',
  ].join('\n');
}

// The manifest of one exercise page and the other entries of its package, in order.
export function manifesteScorm(version, titre, page, autres) {
  const t = echapperXml(titre ?? '') || 'Exercice';
  const p = echapperXml(page);
  return enteteManifeste(version, identifiant(titre ?? '', page)) + [
    '  <organizations default="ORG-1">',
    '    <organization identifier="ORG-1">',
    `      <title>${t}</title>`,
    '      <item identifier="ITEM-1" identifierref="RES-1" isvisible="true">',
    `        <title>${t}</title>`,
    // SCORM 2004 has no mastery score: its passing score is the platform's.
    ...(est2004(version) ? [] : ['        <adlcp:masteryscore>80</adlcp:masteryscore>']),
    '      </item>',
    '    </organization>',
    '  </organizations>',
    '  <resources>',
    `    <resource identifier="RES-1" type="webcontent" ${attributTypeScorm(version)}="sco" href="${p}">`,
    `      <file href="${p}"/>`,
    ...autres.map((nom) => `      <file href="${echapperXml(nom)}"/>`),
    '    </resource>',
    '  </resources>',
    '</manifest>',
    '',
  ].join('\n');
}

// The bridge's script text: the engine file without its final line feed.
export function PONT_SCORM_2004() {
  return fs().readFileSync(CHEMIN_PONT_2004, 'utf8').replace(/\n$/, '');
}

// The page with the bridge's script element before its last "</body>" (ASCII letters in
// any case), or at its end.
export function injecterPont2004(page) {
  const texte = String(page);
  const element = `<script>${PONT_SCORM_2004()}</script>`;
  const i = texte.replace(/[A-Z]/g, (c) => c.toLowerCase()).lastIndexOf('</body>');
  return i < 0 ? texte + element : texte.slice(0, i) + element + texte.slice(i);
}

// The manifest of a unit: one item and one SCO per page, in order, and the media once, in
// a shared asset resource every SCO depends on.
export function manifesteScormUnite(titre, pages, medias, version) {
  const attr = attributTypeScorm(version);
  const id = identifiant(titre ?? '', pages.map((p) => p.nom).join('|'));
  const lignes = [
    '  <organizations default="ORG-1">',
    '    <organization identifier="ORG-1">',
    `      <title>${echapperXml(titre ?? '') || 'Unit'}</title>`,
  ];
  pages.forEach((p, i) => {
    lignes.push(
      `      <item identifier="ITEM-${i + 1}" identifierref="RES-${i + 1}" isvisible="true">`,
      `        <title>${echapperXml(p.titre || '') || echapperXml(p.nom)}</title>`,
      ...(est2004(version) ? [] : ['        <adlcp:masteryscore>80</adlcp:masteryscore>']),
      '      </item>',
    );
  });
  lignes.push('    </organization>', '  </organizations>', '  <resources>');
  pages.forEach((p, i) => {
    const nom = echapperXml(p.nom);
    lignes.push(`    <resource identifier="RES-${i + 1}" type="webcontent" ${attr}="sco" href="${nom}">`, `      <file href="${nom}"/>`);
    if (medias.length) lignes.push('      <dependency identifierref="RES-MEDIAS"/>');
    lignes.push('    </resource>');
  });
  if (medias.length) {
    lignes.push(`    <resource identifier="RES-MEDIAS" type="webcontent" ${attr}="asset">`);
    for (const m of medias) lignes.push(`      <file href="${echapperXml(m.nom)}"/>`);
    lignes.push('    </resource>');
  }
  lignes.push('  </resources>', '</manifest>', '');
  return enteteManifeste(version, id) + lignes.join('\n');
}

// The unit package's texts, before its media: the manifest, then the pages (with the bridge
// for 2004). The host streams the media after them.
export function textesPackageScormUnite(titre, pages, medias, version) {
  const v2004 = est2004(version);
  return [
    { nom: 'imsmanifest.xml', texte: manifesteScormUnite(titre, pages, medias, version) },
    ...pages.map((p) => ({ nom: p.nom, texte: v2004 ? injecterPont2004(p.html) : p.html })),
  ];
}

// The unit's package: the manifest, the pages (with the bridge for 2004), then the media.
export function fabriquerPackageScormUnite(titre, pages, medias, version, base) {
  const entrees = [
    ...textesPackageScormUnite(titre, pages, medias, version).map((t) => ({ nom: t.nom, donnees: utf8(t.texte) })),
    ...medias.map((m) => ({ nom: m.nom, donnees: m.donnees })),
  ];
  const nom = (base === undefined || base === null || String(base) === '' ? 'unite' : String(base)) + '.zip';
  return { nom, donnees: fabriquerZip(entrees, HORODATAGE_FIXE) };
}
