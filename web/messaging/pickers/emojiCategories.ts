// The emoji picker's built-in categories.

export interface EmojiCategory {
  name: string;
  emoji: readonly string[];
}

const inOrder = (list: string): readonly string[] => list.split(' ');

/** Shown in this order, each emoji in the order given. */
export const EMOJI_CATEGORIES: readonly EmojiCategory[] = [
  {
    name: 'Смайлы',
    emoji: inOrder(
      '😀 😃 😄 😁 😆 😅 🤣 😂 🙂 🙃 😉 😊 😇 🥰 😍 🤩 😘 😗 😚 😙 ' +
        '😋 😛 😜 🤪 😝 🤑 🤗 🤭 🤫 🤔 😐 😑 😶 😏 😒 🙄 😬 😌 😔 😪 ' +
        '🤤 😴 😷 🤒 🤕 🥴 😵 🤯 🥳 😎 🤓 🧐 😕 😟 🙁 😮 😯 😲 😳 🥺 ' +
        '😦 😧 😨 😰 😥 😢 😭 😱 😖 😣 😞 😓 😩 😫 🥱 😤 😡 😠 🤬 😈',
    ),
  },
  {
    name: 'Жесты',
    emoji: inOrder(
      '👍 👎 👌 🤌 🤏 ✌️ 🤞 🤟 🤘 🤙 👈 👉 👆 👇 ☝️ ✋ 🤚 🖐️ 🖖 👋 🤝 🙏 ✍️ 💪 🦾 👏 🙌 👐 🤲 🫶',
    ),
  },
  { name: 'Сердца', emoji: inOrder('❤️ 🧡 💛 💚 💙 💜 🖤 🤍 🤎 💔 ❣️ 💕 💞 💓 💗 💖 💘 💝 💟 ♥️') },
  {
    name: 'Символы',
    emoji: inOrder(
      '🔥 ✨ ⭐ 🌟 💫 ⚡ 💥 💯 ✅ ❌ ❓ ❗ ‼️ ⁉️ 💤 🎉 🎊 🏆 🥇 🎯 👀 💀 ☠️ 👻 👽 🤖 💩 🌈 ☀️ 🌙',
    ),
  },
  {
    name: 'Объекты',
    emoji: inOrder(
      '🎮 🕹️ 🎧 🎵 🎶 🎬 📷 💻 🖥️ 📱 ⌨️ 🖱️ 💾 🔋 🔌 🔍 🔒 🔑 🛠️ ⚙️ ' +
        '🍕 🍔 🍟 🌭 🍿 🍩 ☕ 🍺 🍻 🥤 ⚽ 🏀 🎲 🃏 🎸 🚀 🛸 🌍 🎁 📌',
    ),
  },
];
