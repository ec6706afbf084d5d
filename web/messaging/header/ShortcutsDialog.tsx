import '../../assets/styles/channel-header.css';
import { useShellStore } from '../../core/shell';
import { DialogFrame } from '../../core/ui';

const SHORTCUTS: ReadonlyArray<readonly [string, string]> = [
  ['Ctrl + K', 'Быстрый переход по серверам и каналам'],
  ['Ctrl + /', 'Показать эту шпаргалку'],
  ['Enter', 'Отправить сообщение'],
  ['Tab', 'Принять подсказку эмодзи (:имя:)'],
  ['Esc', 'Закрыть меню, диалог или поиск'],
  ['ПКМ по сообщению', 'Контекстное меню сообщения'],
  ['@silent текст', 'Отправить без уведомления получателю'],
  ['# / ## / ###', 'Заголовки в сообщении'],
  ['-# текст', 'Подтекст (мелкий шрифт)'],
  ['||спойлер||', 'Скрытый текст'],
];

const close = () => useShellStore.getState().setShortcutsOpen(false);

/** The keyboard cheat sheet, opened from the header menu or with Ctrl+/ anywhere. */
export function ShortcutsDialog() {
  const open = useShellStore((state) => state.shortcutsOpen);
  if (!open) return null;
  return (
    <DialogFrame title="Горячие клавиши" className="shortcuts-dialog" onClose={close}>
      <dl className="shortcut-rows">
        {SHORTCUTS.map(([key, text]) => (
          <div key={key} className="shortcut-row">
            <dt>
              <kbd>{key}</kbd>
            </dt>
            <dd>{text}</dd>
          </div>
        ))}
      </dl>
    </DialogFrame>
  );
}
