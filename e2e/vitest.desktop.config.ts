import { defineConfig } from 'vitest/config';
import { BaseSequencer, type TestSpecification } from 'vitest/node';

// The update loop ends with the program restarting itself into a newly installed file; host starts
// right after it in the same session were seen to hang in their WebDriver set-up, while the same
// files pass before it and alone. Until that is understood, it runs after every other file.
const RUNS_LAST = 'update-loop.test.ts';

class UpdateLoopLast extends BaseSequencer {
  override async sort(files: TestSpecification[]): Promise<TestSpecification[]> {
    const sorted = await super.sort(files);
    const last = (file: TestSpecification) => file.moduleId.endsWith(RUNS_LAST);
    return [...sorted.filter((file) => !last(file)), ...sorted.filter(last)];
  }
}

export default defineConfig({
  test: {
    include: ['desktop/**/*.test.ts'],
    globalSetup: ['support/global-service.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    // One host per user session bus: desktop tests never run side by side.
    fileParallelism: false,
    sequence: { sequencer: UpdateLoopLast },
  },
});
