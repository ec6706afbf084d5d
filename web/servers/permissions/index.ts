export { useCan, useIsActiveServerOwner, usePermissionMask } from './can';
export {
  hasPermission,
  maskAllows,
  Permission,
  PERMISSION_GROUPS,
  permissionsOfGroup,
  togglePermission,
} from './permissions';
