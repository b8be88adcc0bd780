// Colours of the park: the Okabe-Ito set for everything that tells kinds apart (readable with
// any colour vision), soft neutrals for the ground. Every kind also has its own shape or label.
export const C = {
  ink: 0x1d2433,
  white: 0xfffdf7,
  yellow: 0xf0e442,
  orange: 0xe69f00,
  sky: 0x56b4e9,
  green: 0x009e73,
  blue: 0x0072b2,
  vermillion: 0xd55e00,
  purple: 0xcc79a7,
  grass: 0x9fd37a,
  grassDark: 0x86bf62,
  closed: 0x7d8777,
  plaza: 0xeadcb8,
  fence: 0xf4efe3,
  trunk: 0x8a5a36,
  leaves: 0x3f9a5a,
  skin: 0xf2c9a0,
  wood: 0xc58b52,
  cardboard: 0xd6a867,
  money: 0x6fbf73,
  gold: 0xf5c542,
  garbage: 0x6b6f78,
};

// The building kinds' own colours, as the top-down picture uses them.
export const KIND_COLOUR = {
  ticket: C.yellow,
  coffee: C.orange,
  balloon: C.sky,
  bear: C.purple,
  warehouse: C.blue,
  carousel: C.green,
  ferrisWheel: C.vermillion,
};

export const DISPLAY_NAME = {
  ticket: 'ticket booth',
  coffee: 'coffee stand',
  bear: 'bear stand',
  balloon: 'balloon stand',
  carousel: 'carousel',
  ferrisWheel: 'Ferris wheel',
  warehouse: 'warehouse',
};

// Visitors' clothes: a few soft colours; they tell nobody apart, they only make a crowd.
export const CLOTHES = [0xe69f00, 0x56b4e9, 0x009e73, 0xcc79a7, 0xf0e442, 0x0072b2, 0xd55e00, 0xf4efe3];
