// The teachers whose homes the manual's pictures show, one per interface language: a first
// name for the home folder and the documents folder a desktop of that language names.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const MAISONS = {
  fr: { nom: 'claire', documents: 'Documents' },
  en: { nom: 'emma', documents: 'Documents' },
  de: { nom: 'lena', documents: 'Dokumente' },
  es: { nom: 'lucia', documents: 'Documentos' },
  it: { nom: 'giulia', documents: 'Documenti' },
  pt: { nom: 'ana', documents: 'Documentos' },
  nl: { nom: 'sanne', documents: 'Documenten' },
};

// What the pictures show of files and folders, per picture (written by captures-manuel.mjs).
export const RELEVE = path.join(path.dirname(fileURLToPath(import.meta.url)), 'captures-manuel.json');
