import { Compass, MessageCircle, Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import '../../assets/styles/channels.css';
import { signOut } from '../../core/auth';
import { BrandLockup } from '../../core/shell';
import { ErrorBanner } from '../../core/notices';
import { useShellStore } from '../../core/shell';
import { ThemeSwitcher } from '../../core/shell';
import { setZone } from '../../core/shell';
import { useClientStore } from '../../core/store';
import { JoinForm, ServerNameForm, TemplateChooser } from './FirstRunForms';
import { useOnboardingStore, type FirstRunView } from './onboardingStore';

function skipOnboarding(): void {
  useShellStore.getState().skipOnboarding();
  setZone('home');
}

const show = (view: FirstRunView) => useOnboardingStore.getState().setView(view);

function FirstRunAction(props: { icon: ReactNode; title: string; subtitle: string; onClick(): void }) {
  return (
    <button type="button" className="first-run-action" onClick={props.onClick}>
      {props.icon}
      <strong>{props.title}</strong>
      <span>{props.subtitle}</span>
    </button>
  );
}

function OpenForm() {
  const view = useOnboardingStore((state) => state.view);
  switch (view.kind) {
    case 'actions':
      return null;
    case 'templates':
      return <TemplateChooser />;
    case 'name':
      return <ServerNameForm templateId={view.templateId} />;
    case 'join':
      return <JoinForm />;
  }
}

/** Shown to a signed-in user without servers until they create, join or skip. */
export function FirstRunScreen() {
  const user = useClientStore((state) => state.user);
  return (
    <main className="welcome-screen first-run-screen">
      <section className="welcome-panel first-run-panel">
        <header className="first-run-top">
          <BrandLockup />
          <ThemeSwitcher />
          <button type="button" className="ghost-button" onClick={() => void signOut()}>
            Выйти
          </button>
        </header>
        {user && <span className="panel-eyebrow">{`${user.username}#${user.discriminator}`}</span>}
        <h1>Добро пожаловать в Velmora</h1>
        <p>Чтобы начать, создайте свое пространство, войдите по приглашению или откройте личные сообщения.</p>
        <ErrorBanner asError />
        <div className="first-run-actions">
          <FirstRunAction
            icon={<Plus aria-hidden="true" />}
            title="Создать сервер"
            subtitle="Для друзей, команды или сообщества"
            onClick={() => show({ kind: 'templates' })}
          />
          <FirstRunAction
            icon={<Compass aria-hidden="true" />}
            title="Вступить по приглашению"
            subtitle="Введите код или ссылку от другого пользователя"
            onClick={() => show({ kind: 'join' })}
          />
          <FirstRunAction
            icon={<MessageCircle aria-hidden="true" />}
            title="Перейти в личные сообщения"
            subtitle="Друзья и DM без выбора сервера"
            onClick={skipOnboarding}
          />
        </div>
        <button type="button" className="link-button" onClick={skipOnboarding}>
          Пропустить — сервер можно создать позже
        </button>
      </section>
      <OpenForm />
    </main>
  );
}
