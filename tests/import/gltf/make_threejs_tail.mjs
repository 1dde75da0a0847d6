// Writes threejs_tail.glb with three.js's own glTF exporter: a skinned mesh, for the import's
// --rigid-skin. A four-sided tube of four rings bound to a chain of three bones, each ring
// wholly to one bone, and an animation that curls the chain.
//
//   npm install three@0.160.0 && node make_threejs_tail.mjs threejs_tail.glb
//
// As in make_threejs_lamp.mjs, a small FileReader over Blob.arrayBuffer stands in for the
// browser's.
import fs from 'fs';
import * as THREE from 'three';
import {GLTFExporter} from 'three/examples/jsm/exporters/GLTFExporter.js';

globalThis.FileReader = class {
    readAsArrayBuffer(blob) {
        blob.arrayBuffer().then((bytes) => {
            this.result = bytes;
            this.onloadend?.();
        });
    }
};

const geometry = new THREE.CylinderGeometry(0.05, 0.05, 0.6, 4, 3, true);
geometry.translate(0, 0.3, 0);
const position = geometry.attributes.position;
const skinIndex = [];
const skinWeight = [];
for (let i = 0; i < position.count; ++i) {
    const ring = Math.round(position.getY(i) / 0.2); // 0..3
    skinIndex.push(Math.min(ring, 2), 0, 0, 0);
    skinWeight.push(1, 0, 0, 0);
}
geometry.setAttribute('skinIndex', new THREE.Uint16BufferAttribute(skinIndex, 4));
geometry.setAttribute('skinWeight', new THREE.Float32BufferAttribute(skinWeight, 4));

const bones = [new THREE.Bone(), new THREE.Bone(), new THREE.Bone()];
bones.forEach((bone, i) => {
    bone.name = `bone${i}`;
    if (i > 0) {
        bone.position.y = 0.2;
        bones[i - 1].add(bone);
    }
});
const mesh = new THREE.SkinnedMesh(geometry, new THREE.MeshStandardMaterial({name: 'scales', color: 0x30a050}));
mesh.name = 'tail';
mesh.add(bones[0]);
mesh.bind(new THREE.Skeleton(bones));
const scene = new THREE.Scene();
scene.add(mesh);

const turn = (angles) => angles.flatMap((z) =>
    new THREE.Quaternion().setFromEuler(new THREE.Euler(0, 0, z)).toArray());
const clip = new THREE.AnimationClip('curl', 1, [
    new THREE.QuaternionKeyframeTrack('bone1.quaternion', [0, 1], turn([0, 0.6])),
    new THREE.QuaternionKeyframeTrack('bone2.quaternion', [0, 1], turn([0, 0.6])),
]);

new GLTFExporter().parse(scene, (glb) => {
    fs.writeFileSync(process.argv[2] || 'threejs_tail.glb', Buffer.from(glb));
}, (error) => {
    console.error(error);
    process.exit(1);
}, {binary: true, animations: [clip]});
