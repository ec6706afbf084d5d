import '../../assets/styles/levels.css';
import { useClientStore } from '../../core/store';
import { DialogFrame } from '../../core/ui';
import { addFuelUnit, buyFuel, removeFuelUnit } from './fuelController';
import { FUEL_LEVELS, UNIT_FORMS, fuelProgress } from './fuelLevels';
import { closeFuelDialog, useFuelStore } from './fuelStore';
import { countWithPlural } from '../../core/text';

function LevelCards({ level }: { level: number }) {
  return (
    <ul className="fuel-levels">
      {FUEL_LEVELS.map((card) => (
        <li
          key={card.level}
          className={level >= card.level ? 'fuel-level-card is-reached' : 'fuel-level-card'}
        >
          <strong>Уровень {card.level}</strong>
          <span className="fuel-level-units">{countWithPlural(card.units, UNIT_FORMS)}</span>
          <ul className="fuel-perks">
            {card.perks.map((perk) => (
              <li key={perk}>{perk}</li>
            ))}
          </ul>
        </li>
      ))}
    </ul>
  );
}

function FuelFooter() {
  const record = useFuelStore((state) => state.record);
  const working = useFuelStore((state) => state.working);
  const myUnits = record?.my_units ?? 0;
  const freeUnits = record?.my_free_units ?? 0;
  return (
    <footer className="fuel-footer">
      <p className="fuel-mine">
        <span>Вложено вами: {myUnits}</span>
        <span>Свободно: {freeUnits}</span>
      </p>
      <div className="server-dialog-actions">
        <button
          type="button"
          className="primary-button"
          disabled={working || freeUnits < 1}
          onClick={() => void addFuelUnit()}
        >
          Заправить
        </button>
        {myUnits > 0 && (
          <button
            type="button"
            className="ghost-button"
            disabled={working}
            onClick={() => void removeFuelUnit()}
          >
            Забрать единицу
          </button>
        )}
        <button type="button" className="ghost-button" disabled={working} onClick={() => void buyFuel()}>
          Купить топливо — 150 ₽/мес
        </button>
      </div>
    </footer>
  );
}

export function FuelDialog() {
  const serverId = useFuelStore((state) => state.serverId);
  const record = useFuelStore((state) => state.record);
  const error = useFuelStore((state) => state.error);
  const serverName = useClientStore(
    (state) => state.servers.find((server) => server.id === serverId)?.name ?? '',
  );
  if (!serverId) return null;
  const progress = fuelProgress(record);
  return (
    <DialogFrame title="Топливо сервера" className="fuel-dialog" onClose={closeFuelDialog}>
      <p className="field-hint">«{serverName}» летит выше, когда участники заправляют его топливом.</p>
      <div className="fuel-status">
        <strong className="fuel-level">{progress.level} уровень</strong>
        <div
          className="fuel-bar"
          role="progressbar"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={progress.percent}
        >
          <div className="fuel-bar-fill" style={{ width: `${progress.percent}%` }} />
        </div>
        <span className="fuel-text">{progress.text}</span>
      </div>
      <LevelCards level={progress.level} />
      {error && (
        <p className="notice is-error" role="alert">
          {error}
        </p>
      )}
      <FuelFooter />
    </DialogFrame>
  );
}
