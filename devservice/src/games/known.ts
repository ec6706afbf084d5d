/** Games the client can detect, by display name; the lookup answers a cover for these only. */
export const KNOWN_GAMES = [
  'Among Us',
  'Apex Legends',
  'Atomic Heart',
  "Baldur's Gate 3",
  'Counter-Strike 2',
  'Counter-Strike: Global Offensive',
  'Cyberpunk 2077',
  'Dead by Daylight',
  'Destiny 2',
  'Dota 2',
  'Elden Ring',
  'Factorio',
  'Final Fantasy XIV',
  'Fortnite',
  'Grand Theft Auto V',
  'Guild Wars 2',
  'Half-Life 2',
  'Hearthstone',
  'Helldivers 2',
  'League of Legends',
  'Minecraft',
  'Overwatch 2',
  'PUBG: BATTLEGROUNDS',
  'Palworld',
  'Path of Exile',
  'Portal 2',
  'Rocket League',
  'Rust',
  'Stardew Valley',
  'Terraria',
  'The Witcher 3: Wild Hunt',
  'VALORANT',
  'War Thunder',
  'World of Tanks',
  'World of Warcraft',
] as const;

/** Lower case with everything but Latin letters, digits and Cyrillic letters removed. */
export const gameKey = (name: string): string => name.toLowerCase().replace(/[^a-z0-9а-яё]/g, '');

export function findKnownGame(name: string): string | undefined {
  const key = gameKey(name);
  return key === '' ? undefined : KNOWN_GAMES.find((game) => gameKey(game) === key);
}
