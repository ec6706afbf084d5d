import { Plus } from 'lucide-react';
import { Fragment, useCallback, useState } from 'react';
import { DialogFrame } from '../../core/ui';
import { RolePermissionsPanel } from './RolePermissionsPanel';
import { RoleRow } from './RoleRow';
import { createNewRole, reorderRoles } from './rolesController';
import { useRoleDrag } from './useRoleDrag';
import { useRoleHierarchy } from './useRoleHierarchy';

export function RolesDialog({ onClose }: { onClose(): void }) {
  const hierarchy = useRoleHierarchy();
  const [openPermissionsId, setOpenPermissionsId] = useState<string | null>(null);
  const onDrop = useCallback(
    (draggedId: string, targetId: string) => void reorderRoles(hierarchy, draggedId, targetId),
    [hierarchy],
  );
  const drag = useRoleDrag(onDrop);

  return (
    <DialogFrame title="Роли сервера" className="welcome-dialog roles-dialog" onClose={onClose}>
      <p className="field-hint">
        Перетаскивайте роли за ⠿ для порядка (выше — важнее). Цвет высшей роли — цвет ника участника.
      </p>
      <section className="roles-card" aria-label="Роли">
        <div className="roles-head">
          <h3>Роли</h3>
          <button
            type="button"
            className="roles-add icon-button"
            title="Создать роль"
            aria-label="Создать роль"
            onClick={() => void createNewRole()}
          >
            <Plus aria-hidden="true" />
          </button>
        </div>
        {hierarchy.length === 0 ? (
          <p className="roles-empty">Ролей пока нет — создайте первую.</p>
        ) : (
          <ul className="roles-list">
            {hierarchy.map((role) => (
              <Fragment key={role.id}>
                <RoleRow
                  role={role}
                  dragging={drag.draggingId === role.id}
                  dropTarget={drag.targetId === role.id}
                  permissionsOpen={openPermissionsId === role.id}
                  onTogglePermissions={() =>
                    setOpenPermissionsId((open) => (open === role.id ? null : role.id))
                  }
                  onGripMouseDown={(event) => drag.onGripMouseDown(event, role.id)}
                />
                {openPermissionsId === role.id && <RolePermissionsPanel role={role} />}
              </Fragment>
            ))}
          </ul>
        )}
      </section>
    </DialogFrame>
  );
}
