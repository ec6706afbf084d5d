export {
  accessTokenGuard,
  accessTokenOf,
  currentAccessToken,
  requireAccessToken,
  useAccessToken,
} from './accessToken';
export { PasswordForm } from './PasswordForm';
export { emptySecurityState, useSecurityStore } from './securityStore';
export { retryProfileLoad, signOut, startSessionKeeping } from './session';
export { SessionDrawer } from './SessionDrawer';
export { SignInScreen } from './SignInScreen';
export { sessionController } from './session';
