import type { Role } from '../../core/api';
import { PERMISSION_GROUPS, hasPermission, permissionsOfGroup } from '../permissions';
import { toggleRolePermission } from './rolesController';

export function RolePermissionsPanel({ role }: { role: Role }) {
  return (
    <div className="role-perms">
      {PERMISSION_GROUPS.map((group) => (
        <fieldset key={group} className="role-perms-group">
          <legend>{group}</legend>
          {permissionsOfGroup(group).map((permission) => (
            <label key={permission.key} className="checkbox-field">
              <input
                type="checkbox"
                checked={hasPermission(role.permissions, permission.bit)}
                onChange={() => void toggleRolePermission(role, permission.bit)}
              />
              <span>{permission.label}</span>
            </label>
          ))}
        </fieldset>
      ))}
    </div>
  );
}
