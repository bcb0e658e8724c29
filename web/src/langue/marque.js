// Marks a French text defined in a table or handed over as a parameter, for T to translate
// later: the dictionary check reads the mark. Answers the text unchanged.
export const aTraduire = (texte) => texte;
