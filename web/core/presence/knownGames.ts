import type { RunningProcess } from '../host';

// Executable names as the host reports them (already lower-cased), mapped to the name shown to
// people. Several executables may belong to one game: launchers, 64-bit builds, renamed clients.
const KNOWN_GAMES: Readonly<Record<string, string>> = {
  'cs2.exe': 'Counter-Strike 2',
  'csgo.exe': 'Counter-Strike: Global Offensive',
  'dota2.exe': 'Dota 2',
  'valorant.exe': 'VALORANT',
  'valorant-win64-shipping.exe': 'VALORANT',
  'leagueclient.exe': 'League of Legends',
  'league of legends.exe': 'League of Legends',
  'gta5.exe': 'Grand Theft Auto V',
  'gtav.exe': 'Grand Theft Auto V',
  'rustclient.exe': 'Rust',
  'factorio.exe': 'Factorio',
  'minecraft.exe': 'Minecraft',
  'minecraftlauncher.exe': 'Minecraft',
  'witcher3.exe': 'The Witcher 3: Wild Hunt',
  'cyberpunk2077.exe': 'Cyberpunk 2077',
  'eldenring.exe': 'Elden Ring',
  'hl2.exe': 'Half-Life 2',
  'portal2.exe': 'Portal 2',
  'terraria.exe': 'Terraria',
  'stardewvalley.exe': 'Stardew Valley',
  'amongus.exe': 'Among Us',
  'fortniteclient-win64-shipping.exe': 'Fortnite',
  'r5apex.exe': 'Apex Legends',
  'overwatch.exe': 'Overwatch 2',
  'wow.exe': 'World of Warcraft',
  'hearthstone.exe': 'Hearthstone',
  'destiny2.exe': 'Destiny 2',
  'pathofexile_x64.exe': 'Path of Exile',
  'rocketleague.exe': 'Rocket League',
  'deadbydaylight-win64-shipping.exe': 'Dead by Daylight',
  'tslgame.exe': 'PUBG: BATTLEGROUNDS',
  'gw2-64.exe': 'Guild Wars 2',
  'ffxiv_dx11.exe': 'Final Fantasy XIV',
  'worldoftanks.exe': 'World of Tanks',
  'wot.exe': 'World of Tanks',
  'warthunder.exe': 'War Thunder',
  'aces.exe': 'War Thunder',
  'helldivers2.exe': 'Helldivers 2',
  'bg3.exe': "Baldur's Gate 3",
  'bg3_dx11.exe': "Baldur's Gate 3",
  'palworld-win64-shipping.exe': 'Palworld',
  'atomicheart.exe': 'Atomic Heart',
};

function knownGameOf(executable: string): string | undefined {
  return Object.hasOwn(KNOWN_GAMES, executable) ? KNOWN_GAMES[executable] : undefined;
}

/**
 * The game of the most recently started known process, or null. On equal start times the process
 * listed first wins, so a game does not flicker between two scans of the same table.
 */
export function pickRunningGame(processes: readonly RunningProcess[]): string | null {
  let latest: { game: string; startTime: number } | null = null;
  for (const process of processes) {
    const game = knownGameOf(process.name);
    if (game !== undefined && (latest === null || process.start_time > latest.startTime)) {
      latest = { game, startTime: process.start_time };
    }
  }
  return latest?.game ?? null;
}

/** Lower case with only Latin letters, digits and Cyrillic letters left. */
function nameKey(name: string): string {
  return name.toLowerCase().replace(/[^a-z0-9а-яё]/g, '');
}

/**
 * Whether the lookup's answered name is the game we asked for. The service may spell it its own
 * way ("Counter Strike 2"), or add an edition to it, but a different game's cover must not show.
 */
export function sameGameName(displayName: string, answeredName: string): boolean {
  const wanted = nameKey(displayName);
  const answered = nameKey(answeredName.trim());
  if (wanted === '' || answered === '') return false;
  return wanted === answered || wanted.includes(answered) || answered.includes(wanted);
}
