import { frameProblem } from '@velmora/contract';
import type { GatewayFrame } from './hub.js';

/** A frame that breaks its schema stops its sender, naming the op and what is wrong. */
export function assertFrameOnContract(frame: GatewayFrame): void {
  const problem = frameProblem(frame);
  if (problem !== '') throw new Error(`Gateway frame off the contract: ${problem}`);
}
