// The samples the manual's pictures show, in each of the seven interface languages: a quiz,
// capital cities to match, a text with gaps, a sentence to put in order, a crossword, a map,
// a timeline and a unit of three of them. The French texts are those of the samples that
// come with the program (web/manuel/exemples); the others are their translations, written
// only where a picture is taken, under the same file names so that the manual's captions hold.

const paires = (pays, capitales) => pays.map((p, i) => [p, capitales[i]]);
const DATES = ['1450', '1769', '1876', '1895', '1903'];
const LANGUES_TEXTES = {
  fr: {
    quiz: {
      titre: 'Les animaux', sousTitre: 'Questionnaire', consigne: 'Répondez à chaque question.',
      q1: ['Quel animal est un mammifère ?', [['La baleine', 'Oui : elle allaite ses petits.'], ['Le requin', 'Non, le requin est un poisson.'], ['La tortue', 'Non, la tortue est un reptile.']]],
      q2: ['Combien de pattes a une araignée ?', ['8', 'huit'], 'Plus que les insectes.'],
      q3: ['Cochez les animaux qui pondent des œufs.', ['La poule', 'Le crocodile', 'Le chat', "L'ornithorynque"]],
      q4: ['Comment appelle-t-on le petit de la vache ?', ['le veau', 'le poulain', "l'agneau"]],
    },
    capitales: {
      titre: 'Les capitales', consigne: 'Glissez chaque capitale sous son pays.',
      paires: paires(['France', 'Italie', 'Espagne', 'Allemagne', 'Portugal'], ['Paris', 'Rome', 'Madrid', 'Berlin', 'Lisbonne']),
    },
    maison: {
      titre: 'La maison', consigne: 'Complétez le texte avec les pièces de la maison.',
      texte: 'Dans la [[cuisine||On y prépare les repas.]], maman prépare le dîner. Le soir, je dors dans ma [[chambre]]. ' +
        'Nous regardons la télévision dans le [[salon|séjour]]. Je me lave les dents dans la salle de [[bains|bain]].',
    },
    phrase: { titre: 'Une phrase à remettre en ordre', segments: ['Le petit chat', 'boit', 'son lait', 'dans la cuisine.'], autre: 'Dans la cuisine, le petit chat boit son lait.' },
    grille: {
      titre: 'Les animaux de la ferme',
      mots: { CHAT: 'Il miaule.', CHIEN: 'Il aboie.', VACHE: 'Elle donne du lait.', CHEVAL: 'On le monte au galop.', LAPIN: 'Il a de longues oreilles.', POULE: 'Elle pond des œufs.', CANARD: 'Il nage sur la mare.' },
    },
    carte: { titre: 'La pomme de terre', consigne: 'Placez chaque étiquette sur la bonne partie de la plante.', zones: ['la fleur', 'la feuille', 'la tige', 'le tubercule', 'les racines'] },
    frise: { titre: 'Les grandes inventions', evenements: ['Gutenberg imprime des livres', 'La machine à vapeur', 'Le téléphone', 'Le cinéma des frères Lumière', 'Le premier vol en avion'] },
    unite: 'Animaux, capitales et maison',
  },
  en: {
    quiz: {
      titre: 'Animals', sousTitre: 'Quiz', consigne: 'Answer each question.',
      q1: ['Which animal is a mammal?', [['The whale', 'Yes: it feeds its young on milk.'], ['The shark', 'No, the shark is a fish.'], ['The turtle', 'No, the turtle is a reptile.']]],
      q2: ['How many legs does a spider have?', ['8', 'eight'], 'More than insects.'],
      q3: ['Tick the animals that lay eggs.', ['The hen', 'The crocodile', 'The cat', 'The platypus']],
      q4: ['What is a young cow called?', ['a calf', 'a foal', 'a lamb']],
    },
    capitales: {
      titre: 'Capital cities', consigne: 'Drag each capital under its country.',
      paires: paires(['France', 'Italy', 'Spain', 'Germany', 'Portugal'], ['Paris', 'Rome', 'Madrid', 'Berlin', 'Lisbon']),
    },
    maison: {
      titre: 'The house', consigne: 'Fill in the text with the rooms of the house.',
      texte: 'In the [[kitchen||Meals are cooked there.]], Mum is cooking dinner. At night, I sleep in my [[bedroom]]. ' +
        'We watch television in the [[living room|lounge]]. I brush my teeth in the [[bathroom]].',
    },
    phrase: { titre: 'A sentence to put in order', segments: ['The little cat', 'drinks', 'its milk', 'in the kitchen.'], autre: 'In the kitchen, the little cat drinks its milk.' },
    grille: {
      titre: 'Farm animals',
      mots: { CAT: 'It miaows.', SHEEP: 'It gives us wool.', COW: 'It gives milk.', HORSE: 'You can ride it at a gallop.', RABBIT: 'It has long ears.', HEN: 'It lays eggs.', DONKEY: 'It says hee-haw.' },
    },
    carte: { titre: 'The potato plant', consigne: 'Put each label on the right part of the plant.', zones: ['the flower', 'the leaf', 'the stem', 'the tuber', 'the roots'] },
    frise: { titre: 'Great inventions', evenements: ['Gutenberg prints books', 'The steam engine', 'The telephone', 'The Lumière brothers’ cinema', 'The first aeroplane flight'] },
    unite: 'Animals, capitals and the house',
  },
  de: {
    quiz: {
      titre: 'Die Tiere', sousTitre: 'Quiz', consigne: 'Beantworte jede Frage.',
      q1: ['Welches Tier ist ein Säugetier?', [['Der Wal', 'Ja: Er säugt seine Jungen.'], ['Der Hai', 'Nein, der Hai ist ein Fisch.'], ['Die Schildkröte', 'Nein, die Schildkröte ist ein Reptil.']]],
      q2: ['Wie viele Beine hat eine Spinne?', ['8', 'acht'], 'Mehr als Insekten.'],
      q3: ['Kreuze die Tiere an, die Eier legen.', ['Das Huhn', 'Das Krokodil', 'Die Katze', 'Das Schnabeltier']],
      q4: ['Wie heißt das Junge der Kuh?', ['das Kalb', 'das Fohlen', 'das Lamm']],
    },
    capitales: {
      titre: 'Die Hauptstädte', consigne: 'Ziehe jede Hauptstadt unter ihr Land.',
      paires: paires(['Frankreich', 'Italien', 'Spanien', 'Deutschland', 'Portugal'], ['Paris', 'Rom', 'Madrid', 'Berlin', 'Lissabon']),
    },
    maison: {
      titre: 'Das Haus', consigne: 'Ergänze den Text mit den Räumen des Hauses.',
      texte: 'In der [[Küche||Dort wird gekocht.]] kocht Mama das Abendessen. Abends schlafe ich in meinem [[Schlafzimmer|Zimmer]]. ' +
        'Wir sehen im [[Wohnzimmer]] fern. Ich putze mir die Zähne im [[Badezimmer|Bad]].',
    },
    phrase: { titre: 'Einen Satz ordnen', segments: ['Die kleine Katze', 'trinkt', 'ihre Milch', 'in der Küche.'], autre: 'In der Küche trinkt die kleine Katze ihre Milch.' },
    grille: {
      titre: 'Die Tiere auf dem Bauernhof',
      mots: { KATZE: 'Sie miaut.', HUND: 'Er bellt.', KUH: 'Sie gibt Milch.', PFERD: 'Man reitet es im Galopp.', KANINCHEN: 'Es hat lange Ohren.', HUHN: 'Es legt Eier.', ENTE: 'Sie schwimmt auf dem Teich.' },
    },
    carte: { titre: 'Die Kartoffelpflanze', consigne: 'Setze jedes Etikett auf den richtigen Teil der Pflanze.', zones: ['die Blüte', 'das Blatt', 'der Stängel', 'die Knolle', 'die Wurzeln'] },
    frise: { titre: 'Große Erfindungen', evenements: ['Gutenberg druckt Bücher', 'Die Dampfmaschine', 'Das Telefon', 'Das Kino der Brüder Lumière', 'Der erste Motorflug'] },
    unite: 'Tiere, Hauptstädte und das Haus',
  },
  es: {
    quiz: {
      titre: 'Los animales', sousTitre: 'Cuestionario', consigne: 'Responde a cada pregunta.',
      q1: ['¿Qué animal es un mamífero?', [['La ballena', 'Sí: amamanta a sus crías.'], ['El tiburón', 'No, el tiburón es un pez.'], ['La tortuga', 'No, la tortuga es un reptil.']]],
      q2: ['¿Cuántas patas tiene una araña?', ['8', 'ocho'], 'Más que los insectos.'],
      q3: ['Marca los animales que ponen huevos.', ['La gallina', 'El cocodrilo', 'El gato', 'El ornitorrinco']],
      q4: ['¿Cómo se llama la cría de la vaca?', ['el ternero', 'el potro', 'el cordero']],
    },
    capitales: {
      titre: 'Las capitales', consigne: 'Arrastra cada capital debajo de su país.',
      paires: paires(['Francia', 'Italia', 'España', 'Alemania', 'Portugal'], ['París', 'Roma', 'Madrid', 'Berlín', 'Lisboa']),
    },
    maison: {
      titre: 'La casa', consigne: 'Completa el texto con las habitaciones de la casa.',
      texte: 'En la [[cocina||Allí se preparan las comidas.]], mamá prepara la cena. Por la noche, duermo en mi [[habitación|dormitorio]]. ' +
        'Vemos la televisión en el [[salón]]. Me lavo los dientes en el [[baño|cuarto de baño]].',
    },
    phrase: { titre: 'Una frase para ordenar', segments: ['El gatito', 'bebe', 'su leche', 'en la cocina.'], autre: 'En la cocina, el gatito bebe su leche.' },
    grille: {
      titre: 'Los animales de la granja',
      mots: { GATO: 'Maúlla.', PERRO: 'Ladra.', VACA: 'Da leche.', CABALLO: 'Se monta al galope.', CONEJO: 'Tiene orejas largas.', GALLINA: 'Pone huevos.', PATO: 'Nada en el estanque.' },
    },
    carte: { titre: 'La planta de la patata', consigne: 'Coloca cada etiqueta en la parte correcta de la planta.', zones: ['la flor', 'la hoja', 'el tallo', 'el tubérculo', 'las raíces'] },
    frise: { titre: 'Los grandes inventos', evenements: ['Gutenberg imprime libros', 'La máquina de vapor', 'El teléfono', 'El cine de los hermanos Lumière', 'El primer vuelo en avión'] },
    unite: 'Animales, capitales y la casa',
  },
  it: {
    quiz: {
      titre: 'Gli animali', sousTitre: 'Questionario', consigne: 'Rispondi a ogni domanda.',
      q1: ['Quale animale è un mammifero?', [['La balena', 'Sì: allatta i suoi piccoli.'], ['Lo squalo', 'No, lo squalo è un pesce.'], ['La tartaruga', 'No, la tartaruga è un rettile.']]],
      q2: ['Quante zampe ha un ragno?', ['8', 'otto'], 'Più degli insetti.'],
      q3: ['Seleziona gli animali che depongono le uova.', ['La gallina', 'Il coccodrillo', 'Il gatto', "L'ornitorinco"]],
      q4: ['Come si chiama il piccolo della mucca?', ['il vitello', 'il puledro', "l'agnello"]],
    },
    capitales: {
      titre: 'Le capitali', consigne: 'Trascina ogni capitale sotto il suo paese.',
      paires: paires(['Francia', 'Italia', 'Spagna', 'Germania', 'Portogallo'], ['Parigi', 'Roma', 'Madrid', 'Berlino', 'Lisbona']),
    },
    maison: {
      titre: 'La casa', consigne: 'Completa il testo con le stanze della casa.',
      texte: 'In [[cucina||Lì si preparano i pasti.]] la mamma prepara la cena. La sera dormo nella mia [[camera|stanza]]. ' +
        'Guardiamo la televisione in [[salotto|soggiorno]]. Mi lavo i denti in [[bagno]].',
    },
    phrase: { titre: 'Una frase da riordinare', segments: ['Il gattino', 'beve', 'il suo latte', 'in cucina.'], autre: 'In cucina, il gattino beve il suo latte.' },
    grille: {
      titre: 'Gli animali della fattoria',
      mots: { GATTO: 'Miagola.', CANE: 'Abbaia.', MUCCA: 'Dà il latte.', CAVALLO: 'Si cavalca al galoppo.', CONIGLIO: 'Ha le orecchie lunghe.', GALLINA: 'Fa le uova.', ANATRA: 'Nuota nello stagno.' },
    },
    carte: { titre: 'La pianta di patata', consigne: 'Metti ogni etichetta sulla parte giusta della pianta.', zones: ['il fiore', 'la foglia', 'il fusto', 'il tubero', 'le radici'] },
    frise: { titre: 'Le grandi invenzioni', evenements: ['Gutenberg stampa libri', 'La macchina a vapore', 'Il telefono', 'Il cinema dei fratelli Lumière', 'Il primo volo in aereo'] },
    unite: 'Animali, capitali e la casa',
  },
  pt: {
    quiz: {
      titre: 'Os animais', sousTitre: 'Questionário', consigne: 'Responde a cada pergunta.',
      q1: ['Que animal é um mamífero?', [['A baleia', 'Sim: amamenta as suas crias.'], ['O tubarão', 'Não, o tubarão é um peixe.'], ['A tartaruga', 'Não, a tartaruga é um réptil.']]],
      q2: ['Quantas patas tem uma aranha?', ['8', 'oito'], 'Mais do que os insetos.'],
      q3: ['Assinala os animais que põem ovos.', ['A galinha', 'O crocodilo', 'O gato', 'O ornitorrinco']],
      q4: ['Como se chama a cria da vaca?', ['o vitelo', 'o potro', 'o cordeiro']],
    },
    capitales: {
      titre: 'As capitais', consigne: 'Arrasta cada capital para baixo do seu país.',
      paires: paires(['França', 'Itália', 'Espanha', 'Alemanha', 'Portugal'], ['Paris', 'Roma', 'Madrid', 'Berlim', 'Lisboa']),
    },
    maison: {
      titre: 'A casa', consigne: 'Completa o texto com as divisões da casa.',
      texte: 'Na [[cozinha||É lá que se preparam as refeições.]], a mãe prepara o jantar. À noite, durmo no meu [[quarto]]. ' +
        'Vemos televisão na [[sala]]. Lavo os dentes na [[casa de banho]].',
    },
    phrase: { titre: 'Uma frase para ordenar', segments: ['O gatinho', 'bebe', 'o seu leite', 'na cozinha.'], autre: 'Na cozinha, o gatinho bebe o seu leite.' },
    grille: {
      titre: 'Os animais da quinta',
      mots: { GATO: 'Mia.', PORCO: 'Vive na pocilga.', VACA: 'Dá leite.', CAVALO: 'Monta-se a galope.', COELHO: 'Tem orelhas compridas.', GALINHA: 'Põe ovos.', PATO: 'Nada no lago.' },
    },
    carte: { titre: 'A planta da batata', consigne: 'Coloca cada etiqueta na parte certa da planta.', zones: ['a flor', 'a folha', 'o caule', 'o tubérculo', 'as raízes'] },
    frise: { titre: 'As grandes invenções', evenements: ['Gutenberg imprime livros', 'A máquina a vapor', 'O telefone', 'O cinema dos irmãos Lumière', 'O primeiro voo de avião'] },
    unite: 'Animais, capitais e a casa',
  },
  nl: {
    quiz: {
      titre: 'De dieren', sousTitre: 'Vragenlijst', consigne: 'Beantwoord elke vraag.',
      q1: ['Welk dier is een zoogdier?', [['De walvis', 'Ja: hij zoogt zijn jongen.'], ['De haai', 'Nee, de haai is een vis.'], ['De schildpad', 'Nee, de schildpad is een reptiel.']]],
      q2: ['Hoeveel poten heeft een spin?', ['8', 'acht'], 'Meer dan insecten.'],
      q3: ['Vink de dieren aan die eieren leggen.', ['De kip', 'De krokodil', 'De kat', 'Het vogelbekdier']],
      q4: ['Hoe heet het jong van een koe?', ['het kalf', 'het veulen', 'het lam']],
    },
    capitales: {
      titre: 'De hoofdsteden', consigne: 'Sleep elke hoofdstad onder haar land.',
      paires: paires(['Frankrijk', 'Italië', 'Spanje', 'Duitsland', 'Portugal'], ['Parijs', 'Rome', 'Madrid', 'Berlijn', 'Lissabon']),
    },
    maison: {
      titre: 'Het huis', consigne: 'Vul de tekst aan met de kamers van het huis.',
      texte: 'In de [[keuken||Daar wordt het eten gekookt.]] kookt mama het avondeten. ’s Avonds slaap ik in mijn [[slaapkamer|kamer]]. ' +
        'We kijken televisie in de [[woonkamer|huiskamer]]. Ik poets mijn tanden in de [[badkamer]].',
    },
    phrase: { titre: 'Een zin om te ordenen', segments: ['Het katje', 'drinkt', 'zijn melk', 'in de keuken.'], autre: 'In de keuken drinkt het katje zijn melk.' },
    grille: {
      titre: 'De dieren op de boerderij',
      mots: { KAT: 'Hij miauwt.', HOND: 'Hij blaft.', KOE: 'Zij geeft melk.', PAARD: 'Je rijdt erop in galop.', KONIJN: 'Het heeft lange oren.', KIP: 'Zij legt eieren.', EEND: 'Zij zwemt in de vijver.' },
    },
    carte: { titre: 'De aardappelplant', consigne: 'Zet elk etiket op het juiste deel van de plant.', zones: ['de bloem', 'het blad', 'de stengel', 'de knol', 'de wortels'] },
    frise: { titre: 'Grote uitvindingen', evenements: ['Gutenberg drukt boeken', 'De stoommachine', 'De telefoon', 'De film van de gebroeders Lumière', 'De eerste vliegtuigvlucht'] },
    unite: 'Dieren, hoofdsteden en het huis',
  },
};

export const TEXTES_EXEMPLES = LANGUES_TEXTES;
export const datesFrise = () => [...DATES];
