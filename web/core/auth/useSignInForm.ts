import { useCallback, useRef, useState } from 'react';
import * as api from '../api';
import type { TokenPair } from '../api';
import { showError } from '../notices';
import { useClientStore } from '../store';
import { sessionFromTokens } from './sessionController';
import {
  initialSignInForm,
  type AuthMode,
  type SignInBox,
  type SignInForm,
  type SignInTextField,
} from './signInForm';
import { resendCode, submitSignIn, type FormPatch, type SignInEffects } from './signInSubmit';

const effects: SignInEffects = {
  api,
  showError,
  startSession: (tokens: TokenPair) => useClientStore.getState().setSession(sessionFromTokens(tokens)),
};

/** The sign-in screen's state and what its controls do; the state goes when the screen does. */
export function useSignInForm() {
  const [form, setForm] = useState<SignInForm>(initialSignInForm);
  const formRef = useRef(form);
  formRef.current = form;
  // Enter pressed twice must not send the same request twice.
  const busy = useRef(false);

  const apply = useCallback((patch: FormPatch) => setForm((current) => ({ ...current, ...patch })), []);

  const run = useCallback(
    async (action: (form: SignInForm, effects: SignInEffects) => Promise<FormPatch>) => {
      if (busy.current) return;
      busy.current = true;
      try {
        apply(await action(formRef.current, effects));
      } finally {
        busy.current = false;
      }
    },
    [apply],
  );

  return {
    form,
    setText: (field: SignInTextField, value: string) => apply({ [field]: value }),
    setBox: (box: SignInBox, checked: boolean) => apply({ [box]: checked }),
    // A refusal belongs to the form it answered; the next form starts without it.
    setMode: (mode: AuthMode) => {
      showError(null);
      apply({ mode });
    },
    submit: () => run(submitSignIn),
    resend: () => run(resendCode),
  };
}
