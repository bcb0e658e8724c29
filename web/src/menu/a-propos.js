// The About text of the menu bar (translated where it is shown).
export const A_PROPOS =
  "Éditeur d'exercices dans l'esprit de Hot Potatoes 7.0.3.\n" +
  'Version bêta (VMatch et ses variantes, VQuiz, VCloze, VMix, VCross, VMap, VLine, VSpeak).\n' +
  '\n' +
  'Icônes : Lucide (licence ISC). Lecture et écriture XML : @xmldom/xmldom (licence MIT).';
