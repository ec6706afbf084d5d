import { MESSAGE_DENSITIES, type MessageDensity } from '../../core/settings';
import { setMessageDensity, useChatAppearance } from '../channelState';

const DENSITY_LABELS: Readonly<Record<MessageDensity, string>> = {
  cozy: 'Просторный',
  compact: 'Компактный',
};

const isDensity = (value: string): value is MessageDensity =>
  (MESSAGE_DENSITIES as readonly string[]).includes(value);

/** Applied to the message list and stored the moment it is chosen. */
export function MessageDensitySelect() {
  const density = useChatAppearance((state) => state.density);
  return (
    <label className="settings-row">
      Плотность сообщений
      <select
        value={density}
        onChange={(event) => {
          if (isDensity(event.target.value)) setMessageDensity(event.target.value);
        }}
      >
        {(['cozy', 'compact'] as const).map((option) => (
          <option key={option} value={option}>
            {DENSITY_LABELS[option]}
          </option>
        ))}
      </select>
    </label>
  );
}
