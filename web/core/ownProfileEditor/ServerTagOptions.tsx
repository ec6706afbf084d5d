import { useMemo } from 'react';
import { wearServerTag } from '../account';
import { sameId } from '../ids';
import { useClientStore } from '../store';

const NO_TAGGED_SERVERS =
  'Ни на одном из ваших серверов нет тега. Тег появляется у сервера с 4 уровня топлива и настраивается в профиле сервера.';

/** Which server's tag the user wears; a choice is worn at once, not on saving the dialog. */
export function ServerTagOptions() {
  const servers = useClientStore((state) => state.servers);
  const wornId = useClientStore((state) => state.user?.server_tag_id ?? null);
  const tagged = useMemo(() => servers.filter((server) => server.tag), [servers]);
  return (
    <fieldset className="server-tag-options">
      <legend>Тег сервера в профиле</legend>
      {tagged.length === 0 ? (
        <p className="profile-dialog-hint">{NO_TAGGED_SERVERS}</p>
      ) : (
        <>
          <button
            type="button"
            className={wornId ? 'server-tag-option' : 'server-tag-option is-active'}
            onClick={() => void wearServerTag(null)}
          >
            Без тега
          </button>
          {tagged.map((server) => (
            <button
              key={server.id}
              type="button"
              className={sameId(server.id, wornId) ? 'server-tag-option is-active' : 'server-tag-option'}
              onClick={() => void wearServerTag(server.id)}
            >
              {server.tag_icon_url && <img className="server-tag-icon" src={server.tag_icon_url} alt="" />}
              <strong>{server.tag}</strong>
              <span>{server.name}</span>
            </button>
          ))}
        </>
      )}
    </fieldset>
  );
}
