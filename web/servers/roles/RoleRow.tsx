import { GripVertical, ShieldCheck, Trash2 } from 'lucide-react';
import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import type { Role } from '../../core/api';
import { DEFAULT_ROLE_COLOR, removeRole, renameRole, setRoleColor } from './rolesController';

export const ROLE_NAME_MAX_LENGTH = 64;

export interface RoleRowProps {
  role: Role;
  dragging: boolean;
  dropTarget: boolean;
  permissionsOpen: boolean;
  onTogglePermissions(): void;
  onGripMouseDown(event: ReactMouseEvent): void;
}

function rowClass(dragging: boolean, dropTarget: boolean): string {
  return ['role-row', dragging && 'is-dragging', dropTarget && 'is-drop-target'].filter(Boolean).join(' ');
}

function RoleNameInput({ role }: { role: Role }) {
  const [text, setText] = useState(role.name);
  // A click outside closes the dialog and removes the field without a blur; what was typed then
  // is sent as leaving the field would have sent it.
  const unsent = useRef<{ role: Role; text: string } | null>(null);
  useEffect(() => setText(role.name), [role.name]);
  useEffect(
    () => () => {
      if (unsent.current) void renameRole(unsent.current.role, unsent.current.text);
    },
    [],
  );
  return (
    <input
      className="role-name-input"
      aria-label="Название роли"
      value={text}
      maxLength={ROLE_NAME_MAX_LENGTH}
      onChange={(event) => {
        setText(event.target.value);
        unsent.current = { role, text: event.target.value };
      }}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
        if (event.key === 'Escape') {
          // The first Escape only undoes a typed name; with nothing to undo it closes the dialog.
          if (event.currentTarget.value !== role.name) event.stopPropagation();
          // Restored before leaving, so the blur that follows finds nothing to send.
          event.currentTarget.value = role.name;
          unsent.current = null;
          setText(role.name);
          event.currentTarget.blur();
        }
      }}
      onBlur={(event) => {
        unsent.current = null;
        void renameRole(role, event.currentTarget.value).then((renamed) => renamed || setText(role.name));
      }}
    />
  );
}

/** The picked colour shows at once; the role's own colour takes over again when an answer replaces it. */
function RoleColorControl({ role }: { role: Role }) {
  const [picked, setPicked] = useState(role.color ?? DEFAULT_ROLE_COLOR);
  useEffect(() => setPicked(role.color ?? DEFAULT_ROLE_COLOR), [role.color]);
  return (
    <label className="role-color" title="Цвет роли">
      <span className="role-color-dot" style={{ background: role.color ?? 'var(--text-muted)' }} />
      <input
        type="color"
        aria-label="Цвет роли"
        value={picked}
        onChange={(event) => {
          setPicked(event.target.value);
          void setRoleColor(role.id, event.target.value);
        }}
      />
    </label>
  );
}

export function RoleRow(props: RoleRowProps) {
  const { role, permissionsOpen } = props;
  return (
    <li className={rowClass(props.dragging, props.dropTarget)} data-role-id={role.id}>
      <span
        className="role-grip"
        title="Перетащить для изменения порядка"
        aria-label="Перетащить для изменения порядка"
        onMouseDown={props.onGripMouseDown}
      >
        <GripVertical aria-hidden="true" />
      </span>
      <RoleColorControl role={role} />
      <RoleNameInput role={role} />
      <div className="role-actions">
        <button
          type="button"
          className={permissionsOpen ? 'icon-button is-active' : 'icon-button'}
          title="Права роли"
          aria-label="Права роли"
          aria-pressed={permissionsOpen}
          onClick={props.onTogglePermissions}
        >
          <ShieldCheck aria-hidden="true" />
        </button>
        <button
          type="button"
          className="icon-button is-danger"
          title="Удалить роль"
          aria-label="Удалить роль"
          onClick={() => void removeRole(role.id)}
        >
          <Trash2 aria-hidden="true" />
        </button>
      </div>
    </li>
  );
}
