import type { Role } from '../../core/api';

export interface ChannelAccessFieldsProps {
  isCategory: boolean;
  roles: Role[];
  isPrivate: boolean;
  roleIds: string[];
  onPrivateChange(isPrivate: boolean): void;
  onRoleIdsChange(roleIds: string[]): void;
}

/** The private box and, while it is on, one box per role that may see the channel. */
export function ChannelAccessFields(props: ChannelAccessFieldsProps) {
  const { roles, isPrivate, roleIds } = props;
  const toggle = (roleId: string, ticked: boolean) =>
    props.onRoleIdsChange(ticked ? [...roleIds, roleId] : roleIds.filter((id) => id !== roleId));
  return (
    <>
      <label className="checkbox-field">
        <input
          type="checkbox"
          checked={isPrivate}
          disabled={roles.length === 0}
          onChange={(event) => props.onPrivateChange(event.target.checked)}
        />
        {props.isCategory ? 'Приватная категория' : 'Приватный канал'}
      </label>
      {isPrivate && roles.length > 0 && (
        <fieldset className="channel-access-roles">
          <legend>Роли с доступом</legend>
          {roles.map((role) => (
            <label key={role.id} className="checkbox-field">
              <input
                type="checkbox"
                checked={roleIds.includes(role.id)}
                onChange={(event) => toggle(role.id, event.target.checked)}
              />
              {role.name}
            </label>
          ))}
          {roleIds.length === 0 && (
            <p className="field-hint">Не выбрано ни одной роли — канал останется публичным.</p>
          )}
        </fieldset>
      )}
    </>
  );
}
