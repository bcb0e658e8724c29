// xmldom loads only when a file needs it: a page (or the preview worker) that reads its files
// with the platform's parser never pays for the library's start-up.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { JSDOM } from 'jsdom';
import { lireXml } from '../../web/src/moteur/xml.js';

const require = createRequire(import.meta.url);
const XMLDOM = require.resolve('@xmldom/xmldom');
const chargee = () => Object.hasOwn(require.cache, XMLDOM);

test('xmldom is loaded by the first file the platform parser refuses, and reads it as before', () => {
  // jsdom's parser stands in for the page's.
  globalThis.DOMParser = new JSDOM('').window.DOMParser;
  try {
    assert.equal(chargee(), false);
    const net = lireXml(Buffer.from('<?xml version="1.0"?><a><b>x &amp; y</b></a>'));
    assert.equal(net.doc.documentElement.textContent, 'x & y');
    assert.equal(chargee(), false, 'a file the platform reads leaves xmldom unloaded');
    // A DTD goes to xmldom: its unknown entity stays as written, the repair is counted.
    const lu = lireXml(Buffer.from('<!DOCTYPE a><a><b>x &eacute; y</b></a>'));
    assert.equal(chargee(), true);
    assert.equal(lu.doc.documentElement.textContent, 'x &eacute; y');
    assert.equal(lu.reparations, 1);
    const { DOMParser } = require('@xmldom/xmldom');
    assert.ok(lu.doc instanceof new DOMParser().parseFromString('<a/>', 'text/xml').constructor);
  } finally {
    delete globalThis.DOMParser;
  }
});
